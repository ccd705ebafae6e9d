<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="en">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About Tessaravine</source>
        <translation>Tessaravine について</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>バージョン %1</translation>
    </message>
    <message>
        <source>Multi-profile browser</source>
        <translation>マルチプロファイル ブラウザ</translation>
    </message>
    <message>
        <source>© Ostrevane. All rights reserved.</source>
        <translation>© Ostrevane. All rights reserved.</translation>
    </message>
    <message>
        <source>Terms &amp;&amp; Conditions</source>
        <translation>利用規約 &amp;&amp; 条件</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>プライバシー ポリシー</translation>
    </message>
</context>
<context>
    <name>AccountManager</name>
    <message>
        <source>Could not send verification code. Check your connection.</source>
        <translation>確認コードを送信できませんでした。接続を確認してください。</translation>
    </message>
    <message>
        <source>Verification failed. Check your connection.</source>
        <translation>確認に失敗しました。接続を確認してください。</translation>
    </message>
    <message>
        <source>Please wait before requesting another code.</source>
        <translation>しばらく待ってから、もう一度コードをリクエストしてください。</translation>
    </message>
    <message>
        <source>Code expired. Please request a new one.</source>
        <extracomment>Must hold the login dialog&apos;s word for &quot;expired&quot; (context LoginDialog), which sends the person back to ask for a new code.</extracomment>
        <translation>コードの有効期限が切れました。新しいコードをリクエストしてください。</translation>
    </message>
    <message>
        <source>Incorrect code. Please try again.</source>
        <translation>コードが正しくありません。もう一度お試しください。</translation>
    </message>
</context>
<context>
    <name>AccountPart</name>
    <message>
        <source>Login Failed</source>
        <translation>ログイン失敗</translation>
    </message>
    <message>
        <source>Logging out...</source>
        <translation>ログアウトしています...</translation>
    </message>
    <message>
        <source>No system keyring is running: you will need to sign in again after a restart</source>
        <translation>システムのキーリングが動作していません。再起動後にもう一度ログインする必要があります</translation>
    </message>
</context>
<context>
    <name>AddAppDialog</name>
    <message>
        <source>GOOGLE APPS</source>
        <translation>Google アプリ</translation>
    </message>
    <message>
        <source>MICROSOFT APPS</source>
        <translation>Microsoft アプリ</translation>
    </message>
    <message>
        <source>YAHOO APPS</source>
        <translation>Yahoo アプリ</translation>
    </message>
    <message>
        <source>APPLE APPS</source>
        <translation>Apple アプリ</translation>
    </message>
    <message>
        <source>POPULAR APPS</source>
        <translation>人気のアプリ</translation>
    </message>
    <message>
        <source>Add App</source>
        <translation>アプリを追加</translation>
    </message>
    <message>
        <source>Search apps...</source>
        <translation>アプリを検索...</translation>
    </message>
    <message>
        <source>YOUR APPS</source>
        <translation>マイアプリ</translation>
    </message>
    <message>
        <source>ADD CUSTOM APP</source>
        <translation>カスタム アプリを追加</translation>
    </message>
    <message>
        <source>App name</source>
        <translation>アプリ名</translation>
    </message>
    <message>
        <source>https://...</source>
        <translation>https://...</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>追加</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>AddTimeDialog</name>
    <message>
        <source>Add Time</source>
        <translation>時間を追加</translation>
    </message>
    <message>
        <source>Add time to &quot;%1&quot;</source>
        <extracomment>%1 is the time-tracking project&apos;s name</extracomment>
        <translation>「%1」に時間を追加</translation>
    </message>
    <message>
        <source> hrs</source>
        <translation> 時間</translation>
    </message>
    <message>
        <source> min</source>
        <translation> 分</translation>
    </message>
    <message>
        <source>Optional note</source>
        <translation>メモ（任意）</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>追加</translation>
    </message>
</context>
<context>
    <name>AssistantPanel</name>
    <message>
        <source>Email Assistant</source>
        <translation>メール アシスタント</translation>
    </message>
    <message>
        <source>Collapse panel</source>
        <translation>パネルを折りたたむ</translation>
    </message>
    <message>
        <source>Connect Gmail</source>
        <translation>Gmail に接続</translation>
    </message>
    <message>
        <source>Check Email</source>
        <translation>メールを確認</translation>
    </message>
    <message>
        <source>Checking...</source>
        <translation>確認中...</translation>
    </message>
    <message>
        <source>Analyzing your inbox...</source>
        <translation>受信トレイを分析しています...</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>切断</translation>
    </message>
    <message>
        <source>No accounts connected</source>
        <translation>接続されているアカウントはありません</translation>
    </message>
    <message>
        <source>No digest available</source>
        <translation>ダイジェストはありません</translation>
    </message>
    <message numerus="yes">
        <source>%n urgent</source>
        <translation>
            <numerusform> 緊急 %n 件</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n need reply</source>
        <translation>
            <numerusform> 要返信 %n 件</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>AssistantPart</name>
    <message>
        <source>Connect Email Account</source>
        <translation>メール アカウントを接続</translation>
    </message>
</context>
<context>
    <name>BitwardenLoginDialog</name>
    <message>
        <source>🔒  Your credentials are sent directly to Bitwarden servers using the official Bitwarden CLI. Tessaravine does not store or have access to your master password.</source>
        <translation>🔒  認証情報は公式の Bitwarden CLI を使って Bitwarden のサーバーに直接送信されます。Tessaravine がマスター パスワードを保存したり、アクセスしたりすることはありません。</translation>
    </message>
    <message>
        <source>Bitwarden Setup</source>
        <translation>Bitwarden の設定</translation>
    </message>
    <message>
        <source>Bitwarden CLI not found</source>
        <translation>Bitwarden CLI が見つかりません</translation>
    </message>
    <message>
        <source>The Bitwarden CLI could not be found.

Please install it using:
  npm install -g @bitwarden/cli

Or download from:
  %1</source>
        <translation>Bitwarden CLI が見つかりませんでした。

次のコマンドでインストールしてください:
  npm install -g @bitwarden/cli

または次の場所からダウンロードしてください:
  %1</translation>
    </message>
    <message>
        <source>Bitwarden</source>
        <translation>Bitwarden</translation>
    </message>
    <message>
        <source>Email Address</source>
        <translation>メールアドレス</translation>
    </message>
    <message>
        <source>you@example.com</source>
        <translation>you@example.com</translation>
    </message>
    <message>
        <source>Master Password</source>
        <translation>マスター パスワード</translation>
    </message>
    <message>
        <source>Log In</source>
        <translation>ログイン</translation>
    </message>
    <message>
        <source>Enter your master password to unlock:</source>
        <translation>ロックを解除するにはマスター パスワードを入力してください：</translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation>ロック解除</translation>
    </message>
    <message>
        <source>✓ Vault is unlocked</source>
        <translation>✓ 保管庫のロックが解除されています</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>完了</translation>
    </message>
    <message>
        <source>Checking vault status...</source>
        <translation>保管庫の状態を確認しています...</translation>
    </message>
    <message>
        <source>Please enter email and password</source>
        <translation>メールアドレスとパスワードを入力してください</translation>
    </message>
    <message>
        <source>Logging in...</source>
        <translation>ログインしています...</translation>
    </message>
    <message>
        <source>Authenticating...</source>
        <translation>認証しています...</translation>
    </message>
    <message>
        <source>Please enter your master password</source>
        <translation>マスター パスワードを入力してください</translation>
    </message>
    <message>
        <source>Unlocking...</source>
        <translation>ロックを解除しています...</translation>
    </message>
    <message>
        <source>Unlocking vault...</source>
        <translation>保管庫のロックを解除しています...</translation>
    </message>
    <message>
        <source>Login Successful!</source>
        <translation>ログインしました！</translation>
    </message>
    <message>
        <source>Your Bitwarden account is now connected.

Click the password button in the toolbar to fill credentials.</source>
        <translation>Bitwarden アカウントが接続されました。

ツールバーのパスワード ボタンをクリックすると、認証情報を入力できます。</translation>
    </message>
    <message>
        <source>Vault Unlocked!</source>
        <translation>保管庫のロックを解除しました！</translation>
    </message>
    <message>
        <source>Your Bitwarden vault is now accessible.</source>
        <translation>Bitwarden の保管庫にアクセスできるようになりました。</translation>
    </message>
    <message>
        <source>Two-factor authentication required</source>
        <translation>2 段階認証が必要です</translation>
    </message>
    <message>
        <source>Two-Factor Authentication</source>
        <translation>2 段階認証</translation>
    </message>
    <message>
        <source>Enter your two-factor authentication code:</source>
        <translation>2 段階認証のコードを入力してください：</translation>
    </message>
    <message>
        <source>Verify</source>
        <translation>確認</translation>
    </message>
    <message>
        <source>Device Verification</source>
        <translation>デバイスの確認</translation>
    </message>
    <message>
        <source>Bitwarden sent a verification code to your email.
Check your email in Tessaravine and enter the code below:</source>
        <translation>Bitwarden からメールに確認コードが送信されました。
Tessaravine でメールを確認し、下にコードを入力してください：</translation>
    </message>
    <message>
        <source>Enter verification code</source>
        <translation>確認コードを入力</translation>
    </message>
    <message>
        <source>Device verification cancelled</source>
        <translation>デバイスの確認がキャンセルされました</translation>
    </message>
</context>
<context>
    <name>BookmarkBar</name>
    <message>
        <source>Sync from Chrome (%1)
Edit profile to change Chrome account</source>
        <extracomment>%1 is the name of the linked Chrome profile folder, such as &quot;Default&quot;</extracomment>
        <translation>Chrome から同期（%1）
Chrome アカウントを変更するにはプロファイルを編集してください</translation>
    </message>
    <message>
        <source>Tab Groups</source>
        <translation>タブグループ</translation>
    </message>
    <message>
        <source>Create New Tab Group</source>
        <translation>新しいタブグループを作成</translation>
    </message>
    <message>
        <source>Unnamed group</source>
        <translation>名前のないグループ</translation>
    </message>
    <message>
        <source>(empty)</source>
        <translation>（空）</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>開く</translation>
    </message>
    <message>
        <source>Open in New Tab</source>
        <translation>新しいタブで開く</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>編集</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Sync from Chrome</source>
        <translation>Chrome から同期</translation>
    </message>
    <message>
        <source>Replace this profile&apos;s bookmarks with those of Chrome profile %1?</source>
        <translation>このプロファイルのブックマークを Chrome のプロファイル %1 のブックマークで置き換えますか？</translation>
    </message>
    <message numerus="yes">
        <source>%n more bookmarks</source>
        <translation>
            <numerusform>他 %n 件のブックマーク</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>BookmarkDialog</name>
    <message>
        <source>Add Bookmark</source>
        <translation>ブックマークを追加</translation>
    </message>
    <message>
        <source>Edit Folder</source>
        <translation>フォルダを編集</translation>
    </message>
    <message>
        <source>Edit Bookmark</source>
        <translation>ブックマークを編集</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>名前：</translation>
    </message>
    <message>
        <source>URL:</source>
        <translation>URL：</translation>
    </message>
    <message>
        <source>Folder:</source>
        <translation>フォルダ：</translation>
    </message>
    <message>
        <source>Bookmark Bar</source>
        <translation>ブックマーク バー</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>追加</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Select &quot;%1&quot;</source>
        <translation>「%1」を選択</translation>
    </message>
</context>
<context>
    <name>BridgePart</name>
    <message>
        <source>Tidewrangler is still reading its settings. Try again in a moment.</source>
        <translation>Tidewrangler は設定を読み込み中です。しばらくしてからもう一度お試しください。</translation>
    </message>
    <message>
        <source>Tidewrangler is not set up yet: a session runs through your relay. Enter the relay&apos;s WebSocket URL under Settings, press Save, then start the session again.</source>
        <translation>Tidewrangler はまだ設定されていません。セッションはリレーを経由して動作します。「Settings」でリレーの WebSocket URL を入力して「Save」を押し、もう一度セッションを開始してください。</translation>
    </message>
    <message>
        <source>Choose folder Android can browse / start sessions inside</source>
        <translation>Android から参照し、セッションを開始できるフォルダを選択</translation>
    </message>
    <message>
        <source>Select Project Directory</source>
        <translation>プロジェクトのディレクトリを選択</translation>
    </message>
    <message>
        <source>Rename Session</source>
        <translation>セッション名を変更</translation>
    </message>
    <message>
        <source>Session name:</source>
        <translation>セッション名：</translation>
    </message>
    <message>
        <source>Quit Tessaravine</source>
        <translation>Tessaravine を終了</translation>
    </message>
    <message>
        <source>Agent sessions are still running. Quit and stop them?</source>
        <translation>エージェントのセッションがまだ実行中です。停止して終了しますか？</translation>
    </message>
</context>
<context>
    <name>BrowserWidget</name>
    <message>
        <source>Fill with LastPass</source>
        <translation>LastPass で入力</translation>
    </message>
    <message>
        <source>Fill with Bitwarden</source>
        <translation>Bitwarden で入力</translation>
    </message>
    <message>
        <source>Allow %1 to use your microphone?</source>
        <translation>%1 にマイクの使用を許可しますか？</translation>
    </message>
    <message>
        <source>Allow %1 to use your camera?</source>
        <translation>%1 にカメラの使用を許可しますか？</translation>
    </message>
    <message>
        <source>Allow %1 to use your camera and microphone?</source>
        <translation>%1 にカメラとマイクの使用を許可しますか？</translation>
    </message>
    <message>
        <source>Allow %1 to show notifications?</source>
        <translation>%1 に通知の表示を許可しますか？</translation>
    </message>
    <message>
        <source>Allow %1 to know your location?</source>
        <translation>%1 に現在地の取得を許可しますか？</translation>
    </message>
    <message>
        <source>Permission Request</source>
        <translation>権限のリクエスト</translation>
    </message>
</context>
<context>
    <name>CalendarService</name>
    <message>
        <source>Failed to get calendar token for %1</source>
        <translation>%1 のカレンダー トークンを取得できませんでした</translation>
    </message>
    <message>
        <source>Empty access token for %1</source>
        <translation>%1 のアクセス トークンが空です</translation>
    </message>
    <message>
        <source>Calendar access denied for %1 — reconnect the account.</source>
        <translation>%1 のカレンダーへのアクセスが拒否されました — アカウントを再接続してください。</translation>
    </message>
    <message>
        <source>Failed to fetch calendar for %1</source>
        <translation>%1 のカレンダーを取得できませんでした</translation>
    </message>
    <message>
        <source>Failed to get token for %1: %2</source>
        <translation>%1 のトークンを取得できませんでした: %2</translation>
    </message>
    <message>
        <source>Calendar event creation failed (HTTP %1) for %2: %3</source>
        <translation>%2 のカレンダー予定を作成できませんでした（HTTP %1）: %3</translation>
    </message>
    <message>
        <source>Calendar write access denied for %1 — the account may need to be reconnected to grant calendar write permission.</source>
        <translation>%1 のカレンダーへの書き込みが拒否されました — カレンダーへの書き込み権限を付与するには、アカウントの再接続が必要な場合があります。</translation>
    </message>
    <message>
        <source>Update failed: empty event id</source>
        <translation>更新に失敗しました: 予定 ID が空です</translation>
    </message>
    <message>
        <source>Token error: </source>
        <translation>トークン エラー: </translation>
    </message>
    <message>
        <source>Empty access token</source>
        <translation>アクセス トークンが空です</translation>
    </message>
    <message>
        <source>Update failed: </source>
        <translation>更新に失敗しました: </translation>
    </message>
    <message>
        <source>Delete failed: empty event id</source>
        <translation>削除に失敗しました: 予定 ID が空です</translation>
    </message>
    <message>
        <source>Delete failed: </source>
        <translation>削除に失敗しました: </translation>
    </message>
</context>
<context>
    <name>ChatPart</name>
    <message>
        <source>no invitees</source>
        <translation>招待者なし</translation>
    </message>
    <message>
        <source>invitees: %1</source>
        <translation>招待者: %1</translation>
    </message>
    <message>
        <source>%1 (not among the upcoming events)</source>
        <translation>%1 (今後の予定にありません)</translation>
    </message>
    <message>
        <source>&quot;%1&quot;, %2, %3</source>
        <translation>「%1」、%2、%3</translation>
    </message>
    <message>
        <source>Move to the trash: &quot;%1&quot; from %2 (%3)</source>
        <translation>ゴミ箱に移動: %2 からの「%1」(%3)</translation>
    </message>
    <message>
        <source>Add the contact %1 &lt;%2&gt; (%3)</source>
        <translation>連絡先 %1 &lt;%2&gt; を追加 (%3)</translation>
    </message>
    <message>
        <source>Create the event &quot;%1&quot;, %2, %3 (%4)</source>
        <translation>予定「%1」を作成、%2、%3 (%4)</translation>
    </message>
    <message>
        <source>title &quot;%1&quot;</source>
        <translation>タイトル「%1」</translation>
    </message>
    <message>
        <source>time %1</source>
        <translation>時刻 %1</translation>
    </message>
    <message>
        <source>Change the event %1 to %2 (%3)</source>
        <translation>予定 %1 を変更: %2 (%3)</translation>
    </message>
    <message>
        <source>nothing new</source>
        <translation>変更なし</translation>
    </message>
    <message>
        <source>Delete the event %1 (%2)</source>
        <translation>予定 %1 を削除 (%2)</translation>
    </message>
    <message>
        <source>Allow these actions?</source>
        <translation>これらの操作を許可しますか?</translation>
    </message>
    <message>
        <source>Allow</source>
        <translation>許可</translation>
    </message>
    <message>
        <source>Don&apos;t Allow</source>
        <translation>許可しない</translation>
    </message>
</context>
<context>
    <name>ContactsService</name>
    <message>
        <source>No access token available</source>
        <translation>利用できるアクセス トークンがありません</translation>
    </message>
    <message>
        <source>Failed to create contact (HTTP %1): %2</source>
        <translation>連絡先を作成できませんでした（HTTP %1）: %2</translation>
    </message>
</context>
<context>
    <name>EditTabGroupDialog</name>
    <message>
        <source>Edit Tab Group</source>
        <translation>タブグループを編集</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>名前：</translation>
    </message>
    <message>
        <source>Group name</source>
        <translation>グループ名</translation>
    </message>
    <message>
        <source>Color:</source>
        <translation>色：</translation>
    </message>
    <message>
        <source>Tabs:</source>
        <translation>タブ：</translation>
    </message>
    <message>
        <source>+ Add Tab</source>
        <translation>+ タブを追加</translation>
    </message>
    <message>
        <source>Delete Group</source>
        <translation>グループを削除</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Add Tab</source>
        <translation>タブを追加</translation>
    </message>
    <message>
        <source>Name (optional):</source>
        <translation>名前（任意）：</translation>
    </message>
    <message>
        <source>Tab name</source>
        <translation>タブ名</translation>
    </message>
    <message>
        <source>URL:</source>
        <translation>URL：</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>追加</translation>
    </message>
    <message>
        <source>Delete Tab Group</source>
        <translation>タブグループを削除</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this group?
All tabs in the group will be closed.</source>
        <translation>このグループを削除してもよろしいですか？
グループ内のタブはすべて閉じられます。</translation>
    </message>
    <message>
        <source>Enter a web address, such as example.org.</source>
        <translation>example.org のような Web アドレスを入力してください。</translation>
    </message>
</context>
<context>
    <name>EngineView</name>
    <message>
        <source>Open Link in New Tab</source>
        <translation>リンクを新しいタブで開く</translation>
    </message>
</context>
<context>
    <name>ExtensionsDialog</name>
    <message>
        <source>Password Vaults</source>
        <translation>パスワード保管庫</translation>
    </message>
    <message>
        <source>Connect to your password manager to auto-fill credentials</source>
        <translation>パスワード マネージャーに接続して認証情報を自動入力します</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Password Managers</source>
        <translation>パスワード マネージャー</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>接続済み</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>切断</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>ログイン</translation>
    </message>
    <message>
        <source>No extensions installed for this profile.

Click &apos;Browse Web Store&apos; to find extensions.</source>
        <translation>このプロファイルには拡張機能がインストールされていません。

拡張機能を探すには「ウェブストアを見る」をクリックしてください。</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>開く</translation>
    </message>
    <message>
        <source>Open %1</source>
        <extracomment>%1 is the extension&apos;s name</extracomment>
        <translation>%1 を開く</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Open Vault / Sign In</source>
        <translation>保管庫を開く / ログイン</translation>
    </message>
    <message>
        <source>About</source>
        <translation>情報</translation>
    </message>
    <message>
        <source>Extension ID: %1

Note: Extensions in Tessaravine are experimental.
Some features may not work as expected.</source>
        <translation>拡張機能 ID: %1

注: Tessaravine の拡張機能は試験運用版です。
一部の機能が正しく動作しない場合があります。</translation>
    </message>
    <message>
        <source>

Use &apos;Open Vault&apos; to sign in or access settings.</source>
        <translation>

ログインや設定には「保管庫を開く」を使用してください。</translation>
    </message>
    <message>
        <source>Remove Extension</source>
        <translation>拡張機能を削除</translation>
    </message>
    <message>
        <source>Are you sure you want to remove this extension?</source>
        <translation>この拡張機能を削除してもよろしいですか？</translation>
    </message>
    <message>
        <source>Browse Web Store</source>
        <translation>ウェブストアを見る</translation>
    </message>
    <message>
        <source>Find extensions in Chrome Web Store</source>
        <translation>Chrome ウェブストアで拡張機能を探す</translation>
    </message>
</context>
<context>
    <name>ExtensionsPart</name>
    <message>
        <source>Invalid URL</source>
        <translation>無効な URL</translation>
    </message>
    <message>
        <source>Could not extract extension ID from URL.

Please navigate to an extension&apos;s detail page.</source>
        <translation>URL から拡張機能 ID を取得できませんでした。

拡張機能の詳細ページを開いてください。</translation>
    </message>
    <message>
        <source>Extensions Not Supported</source>
        <translation>拡張機能は使用できません</translation>
    </message>
    <message>
        <source>Extensions cannot be installed in this version of Tessaravine: its web engine does not load them.</source>
        <translation>このバージョンの Tessaravine では拡張機能をインストールできません: ウェブエンジンが拡張機能を読み込まないためです。</translation>
    </message>
</context>
<context>
    <name>FindBar</name>
    <message>
        <source>Find in page</source>
        <translation>ページ内を検索</translation>
    </message>
    <message>
        <source>↑</source>
        <translation>↑</translation>
    </message>
    <message>
        <source>Previous match</source>
        <translation>前の一致</translation>
    </message>
    <message>
        <source>↓</source>
        <translation>↓</translation>
    </message>
    <message>
        <source>Next match</source>
        <translation>次の一致</translation>
    </message>
    <message>
        <source>✕</source>
        <translation>✕</translation>
    </message>
    <message>
        <source>Close find bar</source>
        <translation>検索バーを閉じる</translation>
    </message>
    <message>
        <source>%1/%2</source>
        <extracomment>the find bar&apos;s count: %1 is the current match, %2 how many there are</extracomment>
        <translation>%1/%2</translation>
    </message>
</context>
<context>
    <name>FloatingGroupWindow</name>
    <message>
        <source>Tab Group</source>
        <translation>タブグループ</translation>
    </message>
</context>
<context>
    <name>GamePart</name>
    <message>
        <source>Back (Esc)</source>
        <translation>戻る (Esc)</translation>
    </message>
</context>
<context>
    <name>GroupsPart</name>
    <message>
        <source>Create New Tab Group</source>
        <translation>新しいタブグループを作成</translation>
    </message>
    <message>
        <source>Unnamed group</source>
        <translation>名前のないグループ</translation>
    </message>
</context>
<context>
    <name>LastPassLoginDialog</name>
    <message>
        <source>LastPass Setup</source>
        <translation>LastPass の設定</translation>
    </message>
    <message>
        <source>LastPass CLI not found</source>
        <translation>LastPass CLI が見つかりません</translation>
    </message>
    <message>
        <source>The LastPass CLI could not be found.

Please install it using:
  sudo apt install lastpass-cli

Or download from:
  %1</source>
        <translation>LastPass CLI が見つかりませんでした。

次のコマンドでインストールしてください:
  sudo apt install lastpass-cli

または次の場所からダウンロードしてください:
  %1</translation>
    </message>
    <message>
        <source>LastPass</source>
        <translation>LastPass</translation>
    </message>
    <message>
        <source>Sign in to your account</source>
        <translation>アカウントにログイン</translation>
    </message>
    <message>
        <source>Email Address</source>
        <translation>メールアドレス</translation>
    </message>
    <message>
        <source>Enter your email</source>
        <translation>メールアドレスを入力</translation>
    </message>
    <message>
        <source>Master Password</source>
        <translation>マスター パスワード</translation>
    </message>
    <message>
        <source>Enter your master password</source>
        <translation>マスター パスワードを入力</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>表示</translation>
    </message>
    <message>
        <source>🔒  Your credentials are sent directly to LastPass servers using the official LastPass CLI. Tessaravine does not store or have access to your master password.</source>
        <translation>🔒  認証情報は公式の LastPass CLI を使って LastPass のサーバーに直接送信されます。Tessaravine がマスター パスワードを保存したり、アクセスしたりすることはありません。</translation>
    </message>
    <message>
        <source>Log In</source>
        <translation>ログイン</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>非表示</translation>
    </message>
    <message>
        <source>Please enter your email and master password.</source>
        <translation>メールアドレスとマスター パスワードを入力してください。</translation>
    </message>
    <message>
        <source>Signing in...</source>
        <translation>ログインしています...</translation>
    </message>
    <message>
        <source>Authenticating...</source>
        <translation>認証しています...</translation>
    </message>
    <message>
        <source>Successfully signed in!</source>
        <translation>ログインしました！</translation>
    </message>
    <message>
        <source>Your LastPass account is now connected to Tessaravine.

Your device has been marked as trusted, so you won&apos;t need to approve again for 30 days.</source>
        <translation>LastPass アカウントが Tessaravine に接続されました。

このデバイスは信頼済みとして登録されたため、30 日間は再度承認する必要はありません。</translation>
    </message>
    <message>
        <source>Two-Factor Authentication</source>
        <translation>2 段階認証</translation>
    </message>
    <message>
        <source>Enter your 6-digit authentication code:</source>
        <translation>6 桁の認証コードを入力してください：</translation>
    </message>
    <message>
        <source>Two-factor authentication cancelled</source>
        <translation>2 段階認証がキャンセルされました</translation>
    </message>
    <message>
        <source>📱 Approve on Phone</source>
        <translation>📱 スマートフォンで承認</translation>
    </message>
    <message>
        <source>Check your LastPass Authenticator app!</source>
        <translation>LastPass Authenticator アプリを確認してください！</translation>
    </message>
    <message>
        <source>A push notification has been sent to your phone.

Open the LastPass Authenticator app and tap &quot;Approve&quot; to complete sign-in.

This dialog will close automatically when approved.</source>
        <translation>スマートフォンにプッシュ通知を送信しました。

LastPass Authenticator アプリを開き、「Approve」をタップしてログインを完了してください。

承認されると、このダイアログは自動的に閉じます。</translation>
    </message>
    <message>
        <source>Login cancelled</source>
        <translation>ログインがキャンセルされました</translation>
    </message>
</context>
<context>
    <name>LoginDialog</name>
    <message>
        <source>Log in to Tessaravine</source>
        <translation>Tessaravine にログイン</translation>
    </message>
    <message>
        <source>Log in or Register</source>
        <translation>ログインまたは登録</translation>
    </message>
    <message>
        <source>We&apos;ll send a verification code to your email.</source>
        <translation>メールアドレスに確認コードをお送りします。</translation>
    </message>
    <message>
        <source>Enter your email address</source>
        <translation>メールアドレスを入力</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>続行</translation>
    </message>
    <message>
        <source>Enter Verification Code</source>
        <translation>確認コードを入力</translation>
    </message>
    <message>
        <source>6-digit code</source>
        <translation>6 桁のコード</translation>
    </message>
    <message>
        <source>Verify</source>
        <translation>確認</translation>
    </message>
    <message>
        <source>Resend code</source>
        <translation>コードを再送信</translation>
    </message>
    <message>
        <source>Please enter a valid email address.</source>
        <translation>有効なメールアドレスを入力してください。</translation>
    </message>
    <message>
        <source>Code resent.</source>
        <translation>コードを再送信しました。</translation>
    </message>
    <message>
        <source>Sending...</source>
        <translation>送信しています...</translation>
    </message>
    <message>
        <source>Verifying...</source>
        <translation>確認しています...</translation>
    </message>
    <message>
        <source>A 6-digit code was sent to %1</source>
        <translation>6 桁のコードを %1 に送信しました</translation>
    </message>
    <message>
        <source>expired</source>
        <extracomment>Looked for inside the server&apos;s message &quot;Code expired. Please request a new one.&quot; (context AccountManager): use the very word of that translation.</extracomment>
        <translation>有効期限が切れ</translation>
    </message>
</context>
<context>
    <name>MainTabBar</name>
    <message>
        <source>New Session</source>
        <translation>新しいセッション</translation>
    </message>
    <message>
        <source>New Tab</source>
        <translation>新しいタブ</translation>
    </message>
    <message>
        <source>Pop out to floating window</source>
        <translation>フローティング ウィンドウに切り離す</translation>
    </message>
    <message>
        <source>Show floating window</source>
        <translation>フローティング ウィンドウを表示</translation>
    </message>
    <message>
        <source>Pop out</source>
        <translation>切り離す</translation>
    </message>
    <message>
        <source>Launch in default browser</source>
        <translation>既定のブラウザで起動</translation>
    </message>
    <message>
        <source>Pop out as Tessaravine window</source>
        <translation>Tessaravine ウィンドウに切り離す</translation>
    </message>
    <message>
        <source>Pop out group</source>
        <translation>グループを切り離す</translation>
    </message>
    <message>
        <source>Stop Recording</source>
        <translation>記録を停止</translation>
    </message>
    <message>
        <source>Start Recording</source>
        <translation>記録を開始</translation>
    </message>
    <message>
        <source>Show Time Tracking Panel</source>
        <translation>時間記録パネルを表示</translation>
    </message>
    <message>
        <source>Collapse Time Tracking Panel</source>
        <translation>時間記録パネルを折りたたむ</translation>
    </message>
    <message>
        <source>Hide Time Tracking Panel</source>
        <translation>時間記録パネルを非表示</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>無題</translation>
    </message>
    <message>
        <source>Fill password (LastPass)</source>
        <translation>パスワードを入力（LastPass）</translation>
    </message>
    <message>
        <source>Fill password (LastPass)
Right-click to search the vault</source>
        <translation>パスワードを入力（LastPass）
右クリックで保管庫を検索</translation>
    </message>
    <message>
        <source>Tab Groups</source>
        <translation>タブグループ</translation>
    </message>
    <message>
        <source>Reasoning effort for the session (claude --effort)</source>
        <translation>セッションの推論レベル（claude --effort）</translation>
    </message>
    <message>
        <source>Skip perms</source>
        <translation>確認省略</translation>
    </message>
    <message>
        <source>Pass --dangerously-skip-permissions to claude — new sessions won&apos;t ask before running tools. Use at your own risk.</source>
        <translation>claude に --dangerously-skip-permissions を渡します — 新しいセッションはツールを実行する前に確認しなくなります。自己責任でご使用ください。</translation>
    </message>
    <message>
        <source>More tabs</source>
        <translation>その他のタブ</translation>
    </message>
    <message>
        <source>Capture to Project</source>
        <translation>プロジェクトに取り込む</translation>
    </message>
    <message>
        <source>Claude Assistant</source>
        <translation>Claude アシスタント</translation>
    </message>
    <message>
        <source>Email Assistant — Claude triages your inbox</source>
        <translation>メール アシスタント — Claude が受信トレイを仕分けします</translation>
    </message>
    <message>
        <source>Fill password (Bitwarden)</source>
        <translation>パスワードを入力（Bitwarden）</translation>
    </message>
    <message>
        <source>Password Vaults</source>
        <translation>パスワード保管庫</translation>
    </message>
    <message>
        <source>Project Time Tracker</source>
        <translation>プロジェクト時間記録</translation>
    </message>
    <message>
        <source>D</source>
        <translation>日</translation>
    </message>
    <message>
        <source>H</source>
        <translation>時</translation>
    </message>
    <message>
        <source>M</source>
        <translation>分</translation>
    </message>
    <message>
        <source>S</source>
        <translation>秒</translation>
    </message>
    <message>
        <source>Start/Stop Recording</source>
        <translation>記録の開始/停止</translation>
    </message>
    <message>
        <source>Time Tracking Panel</source>
        <translation>時間記録パネル</translation>
    </message>
    <message>
        <source>Active media</source>
        <translation>メディア再生中</translation>
    </message>
    <message>
        <source>Open in default browser</source>
        <translation>既定のブラウザで開く</translation>
    </message>
    <message>
        <source>Name this group</source>
        <translation>グループに名前を付ける</translation>
    </message>
    <message>
        <source>Edit group...</source>
        <translation>グループを編集...</translation>
    </message>
    <message>
        <source>Close group</source>
        <translation>グループを閉じる</translation>
    </message>
    <message numerus="yes">
        <source>%n tab(s) with active media</source>
        <translation>
            <numerusform>メディア再生中のタブ: %n 個</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ManageProjectsDialog</name>
    <message>
        <source>Manage Projects</source>
        <translation>プロジェクトの管理</translation>
    </message>
    <message>
        <source>Uncheck a project to hide it from the panel.
Hidden projects keep all their data.</source>
        <translation>パネルに表示しないプロジェクトはチェックを外してください。
非表示のプロジェクトのデータはすべて保持されます。</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
</context>
<context>
    <name>NavBar</name>
    <message>
        <source>Enter URL or search...</source>
        <translation>URL を入力または検索...</translation>
    </message>
    <message>
        <source>Add bookmark</source>
        <translation>ブックマークを追加</translation>
    </message>
    <message>
        <source>Install This Extension</source>
        <translation>この拡張機能をインストール</translation>
    </message>
    <message>
        <source>Installing...</source>
        <translation>インストールしています...</translation>
    </message>
</context>
<context>
    <name>OnboardingTourController</name>
    <message>
        <source>Your profiles live here. Each one is its own browser identity — separate cookies, history, and extensions.</source>
        <translation>ここにプロファイルが並びます。それぞれが独立したブラウザー ID で、Cookie、履歴、拡張機能が分かれています。</translation>
    </message>
    <message>
        <source>Assign apps to each profile. Click to launch them in that profile&apos;s isolated browser.</source>
        <translation>プロファイルごとにアプリを割り当てます。クリックすると、そのプロファイル専用の分離されたブラウザーで起動します。</translation>
    </message>
    <message>
        <source>Browser tabs work like you&apos;d expect — but they belong to whichever profile is selected.</source>
        <translation>タブは通常どおりに使えますが、選択中のプロファイルに属します。</translation>
    </message>
    <message>
        <source>Your address bar, navigation controls, and bookmark button.</source>
        <translation>アドレスバー、移動ボタン、ブックマークボタンです。</translation>
    </message>
    <message>
        <source>Bookmarks sync from your Chrome profiles. Each Tessaravine profile can link to a different Chrome profile.</source>
        <translation>ブックマークは Chrome のプロファイルから同期されます。Tessaravine の各プロファイルは別々の Chrome プロファイルにリンクできます。</translation>
    </message>
    <message>
        <source>Track time across projects. Hit play to start a timer, and it&apos;ll keep running even when you switch profiles.</source>
        <translation>プロジェクトごとに時間を記録します。再生を押すとタイマーが始まり、プロファイルを切り替えても動き続けます。</translation>
    </message>
    <message>
        <source>Manage your projects, view usage history, and export timesheets from this panel.</source>
        <translation>このパネルでプロジェクトの管理、使用履歴の確認、タイムシートの書き出しができます。</translation>
    </message>
    <message>
        <source>Your AI assistant. Chat with Claude right inside Tessaravine — it can see your tabs and help you work.</source>
        <translation>AI アシスタントです。Tessaravine の中で Claude とチャットでき、タブを見ながら作業を手伝います。</translation>
    </message>
</context>
<context>
    <name>OnboardingTourOverlay</name>
    <message>
        <source>%1 of %2</source>
        <extracomment>the tour&apos;s step counter: step %1 of %2 steps</extracomment>
        <translation>%1 / %2</translation>
    </message>
    <message>
        <source>Got it!</source>
        <translation>わかりました！</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>次へ</translation>
    </message>
    <message>
        <source>Skip Tour</source>
        <translation>ツアーをスキップ</translation>
    </message>
</context>
<context>
    <name>PagesPart</name>
    <message>
        <source>No email account is connected. Connect one with “Connect Gmail” in the assistant panel, then check again.</source>
        <translation>メールアカウントが接続されていません。アシスタントパネルの「Gmail に接続」で接続してから、もう一度確認してください。</translation>
    </message>
    <message>
        <source>Check Email</source>
        <translation>メールを確認</translation>
    </message>
    <message>
        <source>Sign In to Claude</source>
        <translation>Claude にログイン</translation>
    </message>
</context>
<context>
    <name>PasswordManagerService</name>
    <message>
        <source>LastPass CLI not found</source>
        <translation>LastPass CLI が見つかりません</translation>
    </message>
    <message>
        <source>Invalid email or master password</source>
        <translation>メールアドレスまたはマスター パスワードが無効です</translation>
    </message>
    <message>
        <source>No pending 2FA</source>
        <translation>保留中の 2 段階認証はありません</translation>
    </message>
    <message>
        <source>Login failed</source>
        <translation>ログインに失敗しました</translation>
    </message>
    <message>
        <source>Network error. Please check your internet connection.</source>
        <translation>ネットワーク エラーです。インターネット接続を確認してください。</translation>
    </message>
    <message>
        <source>Bitwarden CLI not found</source>
        <translation>Bitwarden CLI が見つかりません</translation>
    </message>
    <message>
        <source>Invalid email or password</source>
        <translation>メールアドレスまたはパスワードが無効です</translation>
    </message>
    <message>
        <source>No pending device verification</source>
        <translation>保留中のデバイスの確認はありません</translation>
    </message>
    <message>
        <source>Invalid master password</source>
        <translation>マスター パスワードが無効です</translation>
    </message>
    <message>
        <source>No pending login</source>
        <translation>保留中のログインはありません</translation>
    </message>
    <message>
        <source>Invalid verification code</source>
        <translation>確認コードが無効です</translation>
    </message>
    <message>
        <source>Failed to start LastPass CLI</source>
        <translation>LastPass CLI を起動できませんでした</translation>
    </message>
    <message>
        <source>Login timed out</source>
        <translation>ログインがタイムアウトしました</translation>
    </message>
    <message>
        <source>Invalid password</source>
        <translation>パスワードが無効です</translation>
    </message>
    <message>
        <source>Email not found</source>
        <translation>メールアドレスが見つかりません</translation>
    </message>
    <message>
        <source>Login failed: </source>
        <translation>ログインに失敗しました: </translation>
    </message>
    <message>
        <source>Unknown Bitwarden status: </source>
        <translation>不明な Bitwarden の状態: </translation>
    </message>
</context>
<context>
    <name>ProfileDialog</name>
    <message>
        <source>Create Profile</source>
        <translation>プロファイルを作成</translation>
    </message>
    <message>
        <source>Edit Profile</source>
        <translation>プロファイルを編集</translation>
    </message>
    <message>
        <source>Create New Profile</source>
        <translation>新しいプロファイルを作成</translation>
    </message>
    <message>
        <source>Edit Profile (%1)</source>
        <extracomment>%1 is the profile&apos;s e-mail address</extracomment>
        <translation>プロファイルを編集（%1）</translation>
    </message>
    <message>
        <source>Profile Name</source>
        <translation>プロファイル名</translation>
    </message>
    <message>
        <source>Enter name...</source>
        <translation>名前を入力...</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>メール</translation>
    </message>
    <message>
        <source>you@example.com</source>
        <translation>you@example.com</translation>
    </message>
    <message>
        <source>Choose Color</source>
        <translation>色を選択</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Save Changes</source>
        <translation>変更を保存</translation>
    </message>
    <message>
        <source>Delete Profile</source>
        <translation>プロファイルを削除</translation>
    </message>
    <message>
        <source>Gmail (Google)</source>
        <translation>Gmail（Google）</translation>
    </message>
    <message>
        <source>Outlook (Microsoft)</source>
        <translation>Outlook（Microsoft）</translation>
    </message>
    <message>
        <source>Yahoo Mail</source>
        <translation>Yahoo メール</translation>
    </message>
    <message>
        <source>iCloud Mail (Apple)</source>
        <translation>iCloud メール（Apple）</translation>
    </message>
    <message>
        <source>Other webmail provider</source>
        <translation>その他のウェブメール</translation>
    </message>
    <message>
        <source>Webmail URL</source>
        <translation>ウェブメールの URL</translation>
    </message>
    <message>
        <source>https://mail.example.com</source>
        <translation>https://mail.example.com</translation>
    </message>
    <message>
        <source>Used by %1</source>
        <translation>%1 が使用中</translation>
    </message>
    <message>
        <source>a profile</source>
        <translation>プロファイル</translation>
    </message>
    <message>
        <source>Click to change avatar</source>
        <translation>クリックしてアバターを変更</translation>
    </message>
    <message>
        <source>Click to upload an avatar</source>
        <translation>クリックしてアバターをアップロード</translation>
    </message>
    <message>
        <source>App Order</source>
        <translation>アプリの順序</translation>
    </message>
    <message>
        <source>Detecting email provider...</source>
        <translation>メール プロバイダを検出しています...</translation>
    </message>
    <message>
        <source>Could not detect provider — please select:</source>
        <translation>プロバイダを検出できませんでした — 選択してください：</translation>
    </message>
    <message>
        <source>Detected: %1</source>
        <extracomment>%1 is the e-mail provider found for the address, such as &quot;Gmail&quot; or &quot;Outlook&quot;</extracomment>
        <translation>検出: %1</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this profile?</source>
        <translation>このプロファイルを削除してもよろしいですか？</translation>
    </message>
    <message>
        <source>Choose Avatar Image</source>
        <translation>アバター画像を選択</translation>
    </message>
    <message>
        <source>Images (*.png *.jpg *.jpeg *.gif *.bmp *.webp)</source>
        <translation>画像 (*.png *.jpg *.jpeg *.gif *.bmp *.webp)</translation>
    </message>
    <message>
        <source>Invalid Image</source>
        <translation>無効な画像</translation>
    </message>
    <message>
        <source>The selected file could not be read as an image.</source>
        <translation>選択したファイルを画像として読み込めませんでした。</translation>
    </message>
    <message>
        <source>Select a provider</source>
        <translation>プロバイダを選択</translation>
    </message>
</context>
<context>
    <name>ProfileSidebar</name>
    <message>
        <source>Remove from sidebar</source>
        <translation>サイドバーから削除</translation>
    </message>
    <message>
        <source>Add Application</source>
        <translation>アプリを追加</translation>
    </message>
    <message>
        <source>Edit Profile</source>
        <translation>プロファイルを編集</translation>
    </message>
    <message>
        <source>Delete Profile</source>
        <translation>プロファイルを削除</translation>
    </message>
    <message>
        <source>Delete &quot;%1&quot;?</source>
        <translation>「%1」を削除しますか？</translation>
    </message>
    <message>
        <source>This will remove the profile and all its apps. Your Google account data will not be affected.</source>
        <translation>プロファイルとそのすべてのアプリが削除されます。Google アカウントのデータには影響しません。</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>再読み込み</translation>
    </message>
    <message>
        <source>Open as Browser Tab</source>
        <translation>ブラウザのタブとして開く</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>名前を変更</translation>
    </message>
    <message>
        <source>Edit URL…</source>
        <translation>URL を編集…</translation>
    </message>
    <message>
        <source>Unpin</source>
        <translation>固定を解除</translation>
    </message>
    <message>
        <source>Pin current page</source>
        <translation>現在のページを固定</translation>
    </message>
    <message>
        <source>Add current page as App</source>
        <translation>現在のページをアプリとして追加</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Remove %1</source>
        <extracomment>%1 is the app&apos;s name</extracomment>
        <translation>%1 を削除</translation>
    </message>
    <message>
        <source>Rename App</source>
        <translation>アプリ名を変更</translation>
    </message>
    <message>
        <source>Enter new name:</source>
        <translation>新しい名前を入力：</translation>
    </message>
    <message>
        <source>Edit App URL</source>
        <translation>アプリの URL を編集</translation>
    </message>
    <message>
        <source>App URL:</source>
        <translation>アプリの URL：</translation>
    </message>
    <message>
        <source>Remove App</source>
        <translation>アプリを削除</translation>
    </message>
    <message>
        <source>Remove %1 from this profile?</source>
        <translation>このプロファイルから %1 を削除しますか？</translation>
    </message>
    <message>
        <source>This will not affect your data in the app.</source>
        <translation>アプリ内のデータには影響しません。</translation>
    </message>
    <message>
        <source>beta</source>
        <translation>ベータ</translation>
    </message>
    <message>
        <source>+ Add Profile</source>
        <translation>+ プロファイル追加</translation>
    </message>
    <message>
        <source>Add Profile</source>
        <translation>プロファイルを追加</translation>
    </message>
    <message>
        <source>Collapse sidebar</source>
        <translation>サイドバーを折りたたむ</translation>
    </message>
    <message>
        <source>Expand sidebar</source>
        <translation>サイドバーを展開</translation>
    </message>
    <message>
        <source>Tidewrangler</source>
        <translation>Tidewrangler</translation>
    </message>
    <message>
        <source>Relay connected</source>
        <translation>リレー接続済み</translation>
    </message>
    <message>
        <source>Relay disconnected</source>
        <translation>リレー切断</translation>
    </message>
    <message>
        <source>Open in browser tab</source>
        <translation>ブラウザのタブで開く</translation>
    </message>
    <message>
        <source>Add app</source>
        <translation>アプリを追加</translation>
    </message>
</context>
<context>
    <name>ProjectWindow</name>
    <message>
        <source>Paste captured material here — it lands in this project&apos;s inbox.</source>
        <translation>取り込んだ資料をここに貼り付けてください — このプロジェクトの受信箱に入ります。</translation>
    </message>
    <message>
        <source>Add to Inbox</source>
        <translation>受信箱に追加</translation>
    </message>
    <message>
        <source>Ask Claude about this project...</source>
        <translation>このプロジェクトについて Claude に質問...</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>送信</translation>
    </message>
    <message>
        <source>Inbox</source>
        <translation>受信箱</translation>
    </message>
    <message>
        <source>Documents</source>
        <translation>ドキュメント</translation>
    </message>
    <message>
        <source>Sheets</source>
        <translation>シート</translation>
    </message>
    <message>
        <source>Diagrams</source>
        <translation>図</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>メモ</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>画像</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <extracomment>a section of the project tree: %1 its name (&quot;Inbox&quot;), %2 how many files it holds</extracomment>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Claude CLI not found. Install Claude Code to chat in this project.</source>
        <translation>Claude CLI が見つかりません。このプロジェクトでチャットするには Claude Code をインストールしてください。</translation>
    </message>
    <message>
        <source>Claude error (exit %1): %2</source>
        <translation>Claude のエラー（終了コード %1）: %2</translation>
    </message>
    <message>
        <source>Claude returned an empty response. Try again.</source>
        <translation>Claude から空の応答が返されました。もう一度お試しください。</translation>
    </message>
    <message>
        <source>Claude Code could not be started.</source>
        <translation>Claude Code を起動できませんでした。</translation>
    </message>
    <message>
        <source>Claude did not answer in time, so the run was stopped. Try again.</source>
        <translation>Claude が時間内に応答しなかったため、実行を停止しました。もう一度お試しください。</translation>
    </message>
    <message>
        <source>&amp;Project</source>
        <translation>プロジェクト(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Rename...</source>
        <translation>名前を変更(&amp;R)...</translation>
    </message>
    <message>
        <source>&amp;Delete...</source>
        <translation>削除(&amp;D)...</translation>
    </message>
    <message>
        <source>Rename Project</source>
        <translation>プロジェクト名を変更</translation>
    </message>
    <message>
        <source>New name:</source>
        <translation>新しい名前：</translation>
    </message>
    <message>
        <source>Delete Project</source>
        <translation>プロジェクトを削除</translation>
    </message>
    <message>
        <source>Delete the project “%1”?</source>
        <translation>プロジェクト「%1」を削除しますか？</translation>
    </message>
    <message>
        <source>Its folder, with every note and capture in it, is moved to the trash.</source>
        <translation>フォルダは、中のすべてのメモとキャプチャとともにゴミ箱に移動されます。</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
</context>
<context>
    <name>ProjectsPart</name>
    <message>
        <source>Projects</source>
        <translation>プロジェクト</translation>
    </message>
    <message>
        <source>New Project...</source>
        <translation>新しいプロジェクト...</translation>
    </message>
    <message>
        <source>New Project</source>
        <translation>新しいプロジェクト</translation>
    </message>
    <message>
        <source>Project name:</source>
        <translation>プロジェクト名：</translation>
    </message>
    <message>
        <source>(untitled)</source>
        <translation>（無題）</translation>
    </message>
</context>
<context>
    <name>ScreenPicker</name>
    <message>
        <source>Screen Sharing</source>
        <translation>画面共有</translation>
    </message>
    <message>
        <source>Share your screen?</source>
        <translation>画面を共有しますか？</translation>
    </message>
    <message>
        <source>The page asks to see what is on your screen.</source>
        <translation>このページが画面の内容の表示を求めています。</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>共有</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>ディスプレイ</translation>
    </message>
    <message>
        <source>%1
%2 × %3 at %4, %5</source>
        <translation>%1
%2 × %3（位置 %4, %5）</translation>
    </message>
    <message>
        <source>No display found</source>
        <translation>ディスプレイが見つかりません</translation>
    </message>
</context>
<context>
    <name>SettingsDialog</name>
    <message>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>アカウント</translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation>プロファイル</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>表示</translation>
    </message>
    <message>
        <source>Time Tracking</source>
        <translation>時間記録</translation>
    </message>
    <message>
        <source>About</source>
        <translation>情報</translation>
    </message>
    <message>
        <source>Log in to sync your profiles, apps, and settings across devices.</source>
        <translation>ログインすると、プロファイル、アプリ、設定をデバイス間で同期できます。</translation>
    </message>
    <message>
        <source>Log in / Register</source>
        <translation>ログイン / 登録</translation>
    </message>
    <message>
        <source>Log Out</source>
        <translation>ログアウト</translation>
    </message>
    <message>
        <source>Are you sure you want to log out?</source>
        <translation>ログアウトしてもよろしいですか？</translation>
    </message>
    <message>
        <source>Browser Profiles</source>
        <translation>ブラウザのプロファイル</translation>
    </message>
    <message>
        <source>+ Create Profile</source>
        <translation>+ プロファイルを作成</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>編集</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Delete Profile</source>
        <translation>プロファイルを削除</translation>
    </message>
    <message>
        <source>Delete profile &quot;%1&quot;?

This will remove all tabs and apps for this profile.</source>
        <translation>プロファイル「%1」を削除しますか？

このプロファイルのタブとアプリがすべて削除されます。</translation>
    </message>
    <message>
        <source>Display Settings</source>
        <translation>表示の設定</translation>
    </message>
    <message>
        <source>Dark mode</source>
        <translation>ダークモード</translation>
    </message>
    <message>
        <source>Show bookmark bar</source>
        <translation>ブックマーク バーを表示</translation>
    </message>
    <message>
        <source>Shatter transition effect</source>
        <translation>砕け散る切り替え効果</translation>
    </message>
    <message>
        <source>Colored profile outline</source>
        <translation>プロファイルの色で枠を表示</translation>
    </message>
    <message>
        <source>Show Tidewrangler in sidebar</source>
        <translation>サイドバーに Tidewrangler を表示</translation>
    </message>
    <message>
        <source>Menu size</source>
        <translation>メニューのサイズ</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>小</translation>
    </message>
    <message>
        <source>Large</source>
        <translation>大</translation>
    </message>
    <message>
        <source>New tab page URL</source>
        <translation>新しいタブ ページの URL</translation>
    </message>
    <message>
        <source>Time Tracking Settings</source>
        <translation>時間記録の設定</translation>
    </message>
    <message>
        <source>Track time spent in apps</source>
        <translation>アプリの使用時間を記録する</translation>
    </message>
    <message>
        <source>When enabled, Tessaravine records which apps, tabs, and games you use and for how long.</source>
        <translation>有効にすると、使用したアプリ、タブ、ゲームとその時間が Tessaravine に記録されます。</translation>
    </message>
    <message>
        <source>Mark as idle after</source>
        <translation>無操作状態が</translation>
    </message>
    <message>
        <source> minutes of inactivity</source>
        <translation> 分続いたらアイドルにする</translation>
    </message>
    <message>
        <source>Don&apos;t idle while media is playing</source>
        <translation>メディアの再生中はアイドルにしない</translation>
    </message>
    <message>
        <source>Keeps tracking active when a video or audio is playing (e.g. YouTube, Spotify).</source>
        <translation>動画や音声の再生中（YouTube、Spotify など）は記録を続けます。</translation>
    </message>
</context>
<context>
    <name>Tessaravine</name>
    <message>
        <source>Unnamed group</source>
        <translation>名前のないグループ</translation>
    </message>
    <message>
        <source>Time Tracking</source>
        <translation>時間記録</translation>
    </message>
    <message>
        <source>Projects</source>
        <translation>プロジェクト</translation>
    </message>
    <message>
        <source>About</source>
        <translation>情報</translation>
    </message>
    <message>
        <source>Pinned to: %1</source>
        <extracomment>%1 is the web address the app is pinned to</extracomment>
        <translation>固定先: %1</translation>
    </message>
    <message>
        <source>Add as App</source>
        <translation>アプリとして追加</translation>
    </message>
    <message>
        <source>App name:</source>
        <translation>アプリ名：</translation>
    </message>
    <message>
        <source>Add to new group</source>
        <translation>新しいグループに追加</translation>
    </message>
    <message>
        <source>Add to existing group</source>
        <translation>既存のグループに追加</translation>
    </message>
    <message>
        <source>Remove from group</source>
        <translation>グループから削除</translation>
    </message>
    <message>
        <source>Tessaravine</source>
        <translation>Tessaravine</translation>
    </message>
    <message>
        <source>Welcome to Tessaravine</source>
        <translation>Tessaravine へようこそ</translation>
    </message>
    <message>
        <source>Gather your web apps by profile. Each profile keeps its own sign-ins.</source>
        <translation>ウェブアプリをプロファイルごとにまとめます。ログイン情報はプロファイルごとに別々に保持されます。</translation>
    </message>
    <message>
        <source>Create Profile</source>
        <translation>プロファイルを作成</translation>
    </message>
    <message>
        <source>Log in / Register</source>
        <translation>ログイン / 登録</translation>
    </message>
    <message>
        <source>Log out</source>
        <translation>ログアウト</translation>
    </message>
    <message>
        <source>&amp;Tessaravine</source>
        <translation>&amp;Tessaravine</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>設定…</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>終了</translation>
    </message>
    <message>
        <source>Show Tessaravine</source>
        <translation>Tessaravine を表示</translation>
    </message>
    <message>
        <source>Logged in as %1</source>
        <translation>%1 としてログイン中</translation>
    </message>
    <message>
        <source>New Tab</source>
        <translation>新しいタブ</translation>
    </message>
    <message>
        <source>Show Tour</source>
        <translation>ツアーを表示</translation>
    </message>
    <message>
        <source>The tour walks through a profile&apos;s window. Create a profile first, then choose Show Tour again.</source>
        <translation>ツアーではプロファイルのウィンドウを案内します。先にプロファイルを作成してから、もう一度「ツアーを表示」を選んでください。</translation>
    </message>
</context>
<context>
    <name>TimePart</name>
    <message>
        <source>Time Tracking</source>
        <translation>時間記録</translation>
    </message>
    <message>
        <source>There is no project to record time for. Create one with “+ New Project” in the Time Tracking panel, then press record again.</source>
        <translation>時間を記録するプロジェクトがありません。時間記録パネルの「+ 新規プロジェクト」で作成してから、もう一度記録を押してください。</translation>
    </message>
    <message>
        <source>Export Complete</source>
        <translation>エクスポート完了</translation>
    </message>
    <message>
        <source>Time data exported to:
%1</source>
        <translation>時間データのエクスポート先：
%1</translation>
    </message>
    <message>
        <source>Export Failed</source>
        <translation>エクスポート失敗</translation>
    </message>
    <message>
        <source>Could not export time data. Make sure you&apos;re logged in and have an internet connection.</source>
        <translation>時間データをエクスポートできませんでした。ログインしていて、インターネットに接続されていることを確認してください。</translation>
    </message>
    <message>
        <source>Time Check-In</source>
        <translation>時間の確認</translation>
    </message>
    <message>
        <source>Are you still working on &quot;%1&quot;?</source>
        <translation>「%1」の作業を続けていますか？</translation>
    </message>
    <message>
        <source>Click Yes to continue tracking, or No to stop the timer.
Auto-stops in %1 seconds if no response.</source>
        <translation>記録を続けるには [はい]、タイマーを停止するには [いいえ] をクリックしてください。
応答がない場合は %1 秒後に自動的に停止します。</translation>
    </message>
</context>
<context>
    <name>TimeTrackingDialog</name>
    <message>
        <source>Time Project</source>
        <translation>時間プロジェクト</translation>
    </message>
    <message>
        <source>Create Time Project</source>
        <translation>時間プロジェクトを作成</translation>
    </message>
    <message>
        <source>Project name</source>
        <translation>プロジェクト名</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>名前：</translation>
    </message>
    <message>
        <source>Optional description</source>
        <translation>説明（任意）</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>説明：</translation>
    </message>
    <message>
        <source>Global</source>
        <translation>全体</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>プロファイル</translation>
    </message>
    <message>
        <source>App</source>
        <translation>アプリ</translation>
    </message>
    <message>
        <source>Scope:</source>
        <translation>範囲：</translation>
    </message>
    <message>
        <source>Profile:</source>
        <translation>プロファイル：</translation>
    </message>
    <message>
        <source>App:</source>
        <translation>アプリ：</translation>
    </message>
    <message>
        <source> hrs</source>
        <translation> 時間</translation>
    </message>
    <message>
        <source> min</source>
        <translation> 分</translation>
    </message>
    <message>
        <source>Check-in:</source>
        <translation>確認間隔：</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Edit Time Tracking Project</source>
        <translation>時間記録プロジェクトを編集</translation>
    </message>
</context>
<context>
    <name>TimeTrackingPanel</name>
    <message>
        <source>Global</source>
        <translation>全体</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>プロファイル</translation>
    </message>
    <message>
        <source>App</source>
        <translation>アプリ</translation>
    </message>
    <message>
        <source>Time Tracking</source>
        <translation>時間記録</translation>
    </message>
    <message>
        <source>Manage projects</source>
        <translation>プロジェクトの管理</translation>
    </message>
    <message>
        <source>Projects</source>
        <translation>プロジェクト</translation>
    </message>
    <message>
        <source>Usage</source>
        <translation>使用状況</translation>
    </message>
    <message>
        <source>+ New Project</source>
        <translation>+ 新規プロジェクト</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>今日</translation>
    </message>
    <message>
        <source>View History</source>
        <translation>履歴を表示</translation>
    </message>
    <message>
        <source>Export Data</source>
        <translation>データをエクスポート</translation>
    </message>
    <message>
        <source>%1s</source>
        <extracomment>seconds only, in the panel&apos;s narrow timer column; %1 is the number of seconds</extracomment>
        <translation>%1秒</translation>
    </message>
    <message>
        <source>%1m %2s</source>
        <extracomment>minutes and seconds, one letter each</extracomment>
        <translation>%1分%2秒</translation>
    </message>
    <message>
        <source>%1h %2m %3s</source>
        <extracomment>hours, minutes and seconds, one letter each</extracomment>
        <translation>%1時間%2分%3秒</translation>
    </message>
    <message>
        <source>No projects yet.
Click &apos;+ New Project&apos; to start tracking.</source>
        <translation>プロジェクトはまだありません。
記録を始めるには「+ 新規プロジェクト」をクリックしてください。</translation>
    </message>
    <message>
        <source>Add manual time</source>
        <translation>時間を手動で追加</translation>
    </message>
    <message>
        <source>Edit project</source>
        <translation>プロジェクトを編集</translation>
    </message>
    <message>
        <source>Hide from panel</source>
        <translation>パネルに表示しない</translation>
    </message>
    <message>
        <source>Hide history</source>
        <translation>履歴を隠す</translation>
    </message>
    <message>
        <source>Show history</source>
        <translation>履歴を表示</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>開始</translation>
    </message>
    <message>
        <source>now</source>
        <translation>現在</translation>
    </message>
    <message>
        <source>No time entries yet</source>
        <translation>時間の記録はまだありません</translation>
    </message>
    <message>
        <source>This Week</source>
        <translation>今週</translation>
    </message>
    <message>
        <source>Earlier (view history)</source>
        <translation>それ以前（履歴を表示）</translation>
    </message>
    <message>
        <source>No usage data for %1.</source>
        <extracomment>%1 is &quot;today&quot; or a date such as &quot;Mar 14&quot;</extracomment>
        <translation>%1 の使用状況データはありません。</translation>
    </message>
    <message>
        <source>today</source>
        <translation>今日</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>不明</translation>
    </message>
    <message>
        <source> active</source>
        <translation> アクティブ</translation>
    </message>
</context>
<context>
    <name>VantrelReporter</name>
    <message>
        <source>%1 limit reached</source>
        <extracomment>a desktop notification: %1 is the name of the usage limit</extracomment>
        <translation>%1 の上限に達しました</translation>
    </message>
    <message>
        <source>%1 approaching limit (%2%)</source>
        <extracomment>a desktop notification: %1 is the name of the usage limit, %2 the percentage of it used so far (followed by a percent sign)</extracomment>
        <translation>%1 が上限に近づいています（%2%）</translation>
    </message>
</context>
<context>
    <name>VaultEntryDetails</name>
    <message>
        <source>‹ Back</source>
        <translation>‹ 戻る</translation>
    </message>
    <message>
        <source>Fill on this page</source>
        <translation>このページに入力</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>コピー</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>コピーしました</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>パスワード</translation>
    </message>
    <message>
        <source>Reveal</source>
        <translation>表示</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>隠す</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>メモ</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>グループ</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>ユーザー名</translation>
    </message>
    <message>
        <source>Last modified</source>
        <translation>最終更新</translation>
    </message>
</context>
<context>
    <name>VaultPart</name>
    <message>
        <source>LastPass</source>
        <translation>LastPass</translation>
    </message>
    <message>
        <source>LastPass CLI not found.</source>
        <translation>LastPass CLI が見つかりません。</translation>
    </message>
    <message>
        <source>Your LastPass session has expired.

Would you like to log in again?</source>
        <translation>LastPass のセッションの有効期限が切れました。

もう一度ログインしますか？</translation>
    </message>
    <message>
        <source>Navigate to a website first to fill passwords.</source>
        <translation>パスワードを入力するには、先にウェブサイトを開いてください。</translation>
    </message>
    <message>
        <source>Syncing with LastPass...</source>
        <translation>LastPass と同期しています...</translation>
    </message>
    <message>
        <source>Could not retrieve credentials.</source>
        <translation>認証情報を取得できませんでした。</translation>
    </message>
    <message>
        <source>Bitwarden</source>
        <translation>Bitwarden</translation>
    </message>
    <message>
        <source>Bitwarden CLI not found.</source>
        <translation>Bitwarden CLI が見つかりません。</translation>
    </message>
    <message>
        <source>Your Bitwarden vault is locked.

Would you like to unlock it now?</source>
        <translation>Bitwarden の保管庫がロックされています。

今すぐロックを解除しますか？</translation>
    </message>
    <message>
        <source>No active browser to fill credentials.</source>
        <translation>認証情報を入力するブラウザがありません。</translation>
    </message>
    <message>
        <source>Navigate to a login page first.</source>
        <translation>先にログイン ページを開いてください。</translation>
    </message>
    <message>
        <source>Syncing with Bitwarden...</source>
        <translation>Bitwarden と同期しています...</translation>
    </message>
    <message>
        <source>Searching for passwords...</source>
        <translation>パスワードを検索しています...</translation>
    </message>
    <message>
        <source>No saved passwords found for %1</source>
        <translation>%1 の保存済みパスワードは見つかりませんでした</translation>
    </message>
</context>
<context>
    <name>VaultPopup</name>
    <message>
        <source>Refresh Vault</source>
        <translation>保管庫を更新</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Search vault…</source>
        <translation>保管庫を検索…</translation>
    </message>
    <message>
        <source>(no username)</source>
        <translation>(ユーザー名なし)</translation>
    </message>
    <message>
        <source>Show details</source>
        <translation>詳細を表示</translation>
    </message>
    <message>
        <source>No matches</source>
        <translation>一致なし</translation>
    </message>
    <message>
        <source>Sync failed: saved vault</source>
        <translation>同期に失敗しました: 保存済みの保管庫</translation>
    </message>
    <message>
        <source>Could not read vault</source>
        <translation>保管庫を読み取れませんでした</translation>
    </message>
    <message>
        <source>Syncing...</source>
        <translation>同期中...</translation>
    </message>
</context>
</TS>
