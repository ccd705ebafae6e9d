<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh" sourcelanguage="en">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About Tessaravine</source>
        <translation>关于 Tessaravine</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>版本 %1</translation>
    </message>
    <message>
        <source>Multi-profile browser</source>
        <translation>支持多个人资料的浏览器</translation>
    </message>
    <message>
        <source>© Ostrevane. All rights reserved.</source>
        <translation>© Ostrevane。保留所有权利。</translation>
    </message>
    <message>
        <source>Terms &amp;&amp; Conditions</source>
        <translation>条款 &amp;&amp; 条件</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>隐私政策</translation>
    </message>
</context>
<context>
    <name>AccountManager</name>
    <message>
        <source>Could not send verification code. Check your connection.</source>
        <translation>无法发送验证码。请检查网络连接。</translation>
    </message>
    <message>
        <source>Verification failed. Check your connection.</source>
        <translation>验证失败。请检查网络连接。</translation>
    </message>
    <message>
        <source>Please wait before requesting another code.</source>
        <translation>请稍候再申请新的验证码。</translation>
    </message>
    <message>
        <source>Code expired. Please request a new one.</source>
        <extracomment>Must hold the login dialog&apos;s word for &quot;expired&quot; (context LoginDialog), which sends the person back to ask for a new code.</extracomment>
        <translation>验证码已过期。请重新申请。</translation>
    </message>
    <message>
        <source>Incorrect code. Please try again.</source>
        <translation>验证码不正确。请重试。</translation>
    </message>
</context>
<context>
    <name>AccountPart</name>
    <message>
        <source>Login Failed</source>
        <translation>登录失败</translation>
    </message>
    <message>
        <source>Logging out...</source>
        <translation>正在退出登录...</translation>
    </message>
    <message>
        <source>No system keyring is running: you will need to sign in again after a restart</source>
        <translation>没有正在运行的系统密钥环：重新启动后需要再次登录</translation>
    </message>
</context>
<context>
    <name>AddAppDialog</name>
    <message>
        <source>GOOGLE APPS</source>
        <translation>Google 应用</translation>
    </message>
    <message>
        <source>MICROSOFT APPS</source>
        <translation>Microsoft 应用</translation>
    </message>
    <message>
        <source>YAHOO APPS</source>
        <translation>Yahoo 应用</translation>
    </message>
    <message>
        <source>APPLE APPS</source>
        <translation>Apple 应用</translation>
    </message>
    <message>
        <source>POPULAR APPS</source>
        <translation>热门应用</translation>
    </message>
    <message>
        <source>Add App</source>
        <translation>添加应用</translation>
    </message>
    <message>
        <source>Search apps...</source>
        <translation>搜索应用...</translation>
    </message>
    <message>
        <source>YOUR APPS</source>
        <translation>我的应用</translation>
    </message>
    <message>
        <source>ADD CUSTOM APP</source>
        <translation>添加自定义应用</translation>
    </message>
    <message>
        <source>App name</source>
        <translation>应用名称</translation>
    </message>
    <message>
        <source>https://...</source>
        <translation>https://...</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>AddTimeDialog</name>
    <message>
        <source>Add Time</source>
        <translation>添加时间</translation>
    </message>
    <message>
        <source>Add time to &quot;%1&quot;</source>
        <extracomment>%1 is the time-tracking project&apos;s name</extracomment>
        <translation>向“%1”添加时间</translation>
    </message>
    <message>
        <source> hrs</source>
        <translation> 小时</translation>
    </message>
    <message>
        <source> min</source>
        <translation> 分钟</translation>
    </message>
    <message>
        <source>Optional note</source>
        <translation>备注（可选）</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
</context>
<context>
    <name>AssistantPanel</name>
    <message>
        <source>Email Assistant</source>
        <translation>邮件助理</translation>
    </message>
    <message>
        <source>Collapse panel</source>
        <translation>收起面板</translation>
    </message>
    <message>
        <source>Connect Gmail</source>
        <translation>连接 Gmail</translation>
    </message>
    <message>
        <source>Check Email</source>
        <translation>检查邮件</translation>
    </message>
    <message>
        <source>Checking...</source>
        <translation>正在检查...</translation>
    </message>
    <message>
        <source>Analyzing your inbox...</source>
        <translation>正在分析收件箱...</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>断开连接</translation>
    </message>
    <message>
        <source>No accounts connected</source>
        <translation>未连接任何账号</translation>
    </message>
    <message>
        <source>No digest available</source>
        <translation>暂无摘要</translation>
    </message>
    <message numerus="yes">
        <source>%n urgent</source>
        <translation>
            <numerusform>%n 封紧急</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n need reply</source>
        <translation>
            <numerusform>%n 封待回复</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>AssistantPart</name>
    <message>
        <source>Connect Email Account</source>
        <translation>连接电子邮件账号</translation>
    </message>
</context>
<context>
    <name>BitwardenLoginDialog</name>
    <message>
        <source>🔒  Your credentials are sent directly to Bitwarden servers using the official Bitwarden CLI. Tessaravine does not store or have access to your master password.</source>
        <translation>🔒  你的凭据通过官方 Bitwarden CLI 直接发送到 Bitwarden 服务器。Tessaravine 不会存储也无法访问你的主密码。</translation>
    </message>
    <message>
        <source>Bitwarden Setup</source>
        <translation>Bitwarden 设置</translation>
    </message>
    <message>
        <source>Bitwarden CLI not found</source>
        <translation>找不到 Bitwarden CLI</translation>
    </message>
    <message>
        <source>The Bitwarden CLI could not be found.

Please install it using:
  npm install -g @bitwarden/cli

Or download from:
  %1</source>
        <translation>找不到 Bitwarden CLI。

请使用以下命令安装：
  npm install -g @bitwarden/cli

或从以下地址下载：
  %1</translation>
    </message>
    <message>
        <source>Bitwarden</source>
        <translation>Bitwarden</translation>
    </message>
    <message>
        <source>Email Address</source>
        <translation>电子邮件地址</translation>
    </message>
    <message>
        <source>you@example.com</source>
        <translation>you@example.com</translation>
    </message>
    <message>
        <source>Master Password</source>
        <translation>主密码</translation>
    </message>
    <message>
        <source>Log In</source>
        <translation>登录</translation>
    </message>
    <message>
        <source>Enter your master password to unlock:</source>
        <translation>输入主密码以解锁：</translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation>解锁</translation>
    </message>
    <message>
        <source>✓ Vault is unlocked</source>
        <translation>✓ 密码库已解锁</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>Checking vault status...</source>
        <translation>正在检查密码库状态...</translation>
    </message>
    <message>
        <source>Please enter email and password</source>
        <translation>请输入电子邮件地址和密码</translation>
    </message>
    <message>
        <source>Logging in...</source>
        <translation>正在登录...</translation>
    </message>
    <message>
        <source>Authenticating...</source>
        <translation>正在验证身份...</translation>
    </message>
    <message>
        <source>Please enter your master password</source>
        <translation>请输入主密码</translation>
    </message>
    <message>
        <source>Unlocking...</source>
        <translation>正在解锁...</translation>
    </message>
    <message>
        <source>Unlocking vault...</source>
        <translation>正在解锁密码库...</translation>
    </message>
    <message>
        <source>Login Successful!</source>
        <translation>登录成功！</translation>
    </message>
    <message>
        <source>Your Bitwarden account is now connected.

Click the password button in the toolbar to fill credentials.</source>
        <translation>你的 Bitwarden 账号已连接。

点击工具栏中的密码按钮即可填充凭据。</translation>
    </message>
    <message>
        <source>Vault Unlocked!</source>
        <translation>密码库已解锁！</translation>
    </message>
    <message>
        <source>Your Bitwarden vault is now accessible.</source>
        <translation>现在可以访问你的 Bitwarden 密码库了。</translation>
    </message>
    <message>
        <source>Two-factor authentication required</source>
        <translation>需要两步验证</translation>
    </message>
    <message>
        <source>Two-Factor Authentication</source>
        <translation>两步验证</translation>
    </message>
    <message>
        <source>Enter your two-factor authentication code:</source>
        <translation>输入你的两步验证码：</translation>
    </message>
    <message>
        <source>Verify</source>
        <translation>验证</translation>
    </message>
    <message>
        <source>Device Verification</source>
        <translation>设备验证</translation>
    </message>
    <message>
        <source>Bitwarden sent a verification code to your email.
Check your email in Tessaravine and enter the code below:</source>
        <translation>Bitwarden 已向你的邮箱发送验证码。
请在 Tessaravine 中查看邮件，并在下方输入验证码：</translation>
    </message>
    <message>
        <source>Enter verification code</source>
        <translation>输入验证码</translation>
    </message>
    <message>
        <source>Device verification cancelled</source>
        <translation>设备验证已取消</translation>
    </message>
</context>
<context>
    <name>BookmarkBar</name>
    <message>
        <source>Sync from Chrome (%1)
Edit profile to change Chrome account</source>
        <extracomment>%1 is the name of the linked Chrome profile folder, such as &quot;Default&quot;</extracomment>
        <translation>从 Chrome 同步（%1）
编辑个人资料以更改 Chrome 账号</translation>
    </message>
    <message>
        <source>Tab Groups</source>
        <translation>标签页组</translation>
    </message>
    <message>
        <source>Create New Tab Group</source>
        <translation>新建标签页组</translation>
    </message>
    <message>
        <source>Unnamed group</source>
        <translation>未命名的组</translation>
    </message>
    <message>
        <source>(empty)</source>
        <translation>（空）</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>Open in New Tab</source>
        <translation>在新标签页中打开</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Sync from Chrome</source>
        <translation>从 Chrome 同步</translation>
    </message>
    <message>
        <source>Replace this profile&apos;s bookmarks with those of Chrome profile %1?</source>
        <translation>要用 Chrome 个人资料 %1 的书签替换此个人资料的书签吗？</translation>
    </message>
    <message numerus="yes">
        <source>%n more bookmarks</source>
        <translation>
            <numerusform>另外 %n 个书签</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>BookmarkDialog</name>
    <message>
        <source>Add Bookmark</source>
        <translation>添加书签</translation>
    </message>
    <message>
        <source>Edit Folder</source>
        <translation>编辑文件夹</translation>
    </message>
    <message>
        <source>Edit Bookmark</source>
        <translation>编辑书签</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>名称：</translation>
    </message>
    <message>
        <source>URL:</source>
        <translation>URL：</translation>
    </message>
    <message>
        <source>Folder:</source>
        <translation>文件夹：</translation>
    </message>
    <message>
        <source>Bookmark Bar</source>
        <translation>书签栏</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Select &quot;%1&quot;</source>
        <translation>选择“%1”</translation>
    </message>
</context>
<context>
    <name>BridgePart</name>
    <message>
        <source>Tidewrangler is still reading its settings. Try again in a moment.</source>
        <translation>Tidewrangler 仍在读取其设置。请稍后再试。</translation>
    </message>
    <message>
        <source>Tidewrangler is not set up yet: a session runs through your relay. Enter the relay&apos;s WebSocket URL under Settings, press Save, then start the session again.</source>
        <translation>Tidewrangler 尚未设置：会话需通过您的中继运行。请在“Settings”中输入中继的 WebSocket URL，点击“Save”，然后重新启动会话。</translation>
    </message>
    <message>
        <source>Choose folder Android can browse / start sessions inside</source>
        <translation>选择 Android 可浏览并可在其中启动会话的文件夹</translation>
    </message>
    <message>
        <source>Select Project Directory</source>
        <translation>选择项目目录</translation>
    </message>
    <message>
        <source>Rename Session</source>
        <translation>重命名会话</translation>
    </message>
    <message>
        <source>Session name:</source>
        <translation>会话名称：</translation>
    </message>
    <message>
        <source>Quit Tessaravine</source>
        <translation>退出 Tessaravine</translation>
    </message>
    <message>
        <source>Agent sessions are still running. Quit and stop them?</source>
        <translation>代理会话仍在运行。要退出并停止它们吗？</translation>
    </message>
</context>
<context>
    <name>BrowserWidget</name>
    <message>
        <source>Fill with LastPass</source>
        <translation>使用 LastPass 填充</translation>
    </message>
    <message>
        <source>Fill with Bitwarden</source>
        <translation>使用 Bitwarden 填充</translation>
    </message>
    <message>
        <source>Allow %1 to use your microphone?</source>
        <translation>允许 %1 使用你的麦克风吗？</translation>
    </message>
    <message>
        <source>Allow %1 to use your camera?</source>
        <translation>允许 %1 使用你的摄像头吗？</translation>
    </message>
    <message>
        <source>Allow %1 to use your camera and microphone?</source>
        <translation>允许 %1 使用你的摄像头和麦克风吗？</translation>
    </message>
    <message>
        <source>Allow %1 to show notifications?</source>
        <translation>允许 %1 显示通知吗？</translation>
    </message>
    <message>
        <source>Allow %1 to know your location?</source>
        <translation>允许 %1 获取你的位置信息吗？</translation>
    </message>
    <message>
        <source>Permission Request</source>
        <translation>权限请求</translation>
    </message>
</context>
<context>
    <name>CalendarService</name>
    <message>
        <source>Failed to get calendar token for %1</source>
        <translation>无法获取 %1 的日历令牌</translation>
    </message>
    <message>
        <source>Empty access token for %1</source>
        <translation>%1 的访问令牌为空</translation>
    </message>
    <message>
        <source>Calendar access denied for %1 — reconnect the account.</source>
        <translation>%1 的日历访问被拒绝 — 请重新连接该账号。</translation>
    </message>
    <message>
        <source>Failed to fetch calendar for %1</source>
        <translation>无法获取 %1 的日历</translation>
    </message>
    <message>
        <source>Failed to get token for %1: %2</source>
        <translation>无法获取 %1 的令牌：%2</translation>
    </message>
    <message>
        <source>Calendar event creation failed (HTTP %1) for %2: %3</source>
        <translation>为 %2 创建日历活动失败（HTTP %1）：%3</translation>
    </message>
    <message>
        <source>Calendar write access denied for %1 — the account may need to be reconnected to grant calendar write permission.</source>
        <translation>%1 的日历写入权限被拒绝 — 可能需要重新连接该账号以授予日历写入权限。</translation>
    </message>
    <message>
        <source>Update failed: empty event id</source>
        <translation>更新失败：活动 ID 为空</translation>
    </message>
    <message>
        <source>Token error: </source>
        <translation>令牌错误: </translation>
    </message>
    <message>
        <source>Empty access token</source>
        <translation>访问令牌为空</translation>
    </message>
    <message>
        <source>Update failed: </source>
        <translation>更新失败: </translation>
    </message>
    <message>
        <source>Delete failed: empty event id</source>
        <translation>删除失败：活动 ID 为空</translation>
    </message>
    <message>
        <source>Delete failed: </source>
        <translation>删除失败: </translation>
    </message>
</context>
<context>
    <name>ChatPart</name>
    <message>
        <source>no invitees</source>
        <translation>无受邀者</translation>
    </message>
    <message>
        <source>invitees: %1</source>
        <translation>受邀者：%1</translation>
    </message>
    <message>
        <source>%1 (not among the upcoming events)</source>
        <translation>%1 (不在即将到来的日程中)</translation>
    </message>
    <message>
        <source>&quot;%1&quot;, %2, %3</source>
        <translation>“%1”，%2，%3</translation>
    </message>
    <message>
        <source>Move to the trash: &quot;%1&quot; from %2 (%3)</source>
        <translation>移到回收站：来自 %2 的“%1”(%3)</translation>
    </message>
    <message>
        <source>Add the contact %1 &lt;%2&gt; (%3)</source>
        <translation>添加联系人 %1 &lt;%2&gt; (%3)</translation>
    </message>
    <message>
        <source>Create the event &quot;%1&quot;, %2, %3 (%4)</source>
        <translation>创建日程“%1”，%2，%3 (%4)</translation>
    </message>
    <message>
        <source>title &quot;%1&quot;</source>
        <translation>标题“%1”</translation>
    </message>
    <message>
        <source>time %1</source>
        <translation>时间 %1</translation>
    </message>
    <message>
        <source>Change the event %1 to %2 (%3)</source>
        <translation>更改日程 %1：%2 (%3)</translation>
    </message>
    <message>
        <source>nothing new</source>
        <translation>无变化</translation>
    </message>
    <message>
        <source>Delete the event %1 (%2)</source>
        <translation>删除日程 %1 (%2)</translation>
    </message>
    <message>
        <source>Allow these actions?</source>
        <translation>允许这些操作吗？</translation>
    </message>
    <message>
        <source>Allow</source>
        <translation>允许</translation>
    </message>
    <message>
        <source>Don&apos;t Allow</source>
        <translation>不允许</translation>
    </message>
</context>
<context>
    <name>ContactsService</name>
    <message>
        <source>No access token available</source>
        <translation>没有可用的访问令牌</translation>
    </message>
    <message>
        <source>Failed to create contact (HTTP %1): %2</source>
        <translation>创建联系人失败（HTTP %1）：%2</translation>
    </message>
</context>
<context>
    <name>EditTabGroupDialog</name>
    <message>
        <source>Edit Tab Group</source>
        <translation>编辑标签页组</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>名称：</translation>
    </message>
    <message>
        <source>Group name</source>
        <translation>组名称</translation>
    </message>
    <message>
        <source>Color:</source>
        <translation>颜色：</translation>
    </message>
    <message>
        <source>Tabs:</source>
        <translation>标签页：</translation>
    </message>
    <message>
        <source>+ Add Tab</source>
        <translation>+ 添加标签页</translation>
    </message>
    <message>
        <source>Delete Group</source>
        <translation>删除组</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Add Tab</source>
        <translation>添加标签页</translation>
    </message>
    <message>
        <source>Name (optional):</source>
        <translation>名称（可选）：</translation>
    </message>
    <message>
        <source>Tab name</source>
        <translation>标签页名称</translation>
    </message>
    <message>
        <source>URL:</source>
        <translation>URL：</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Delete Tab Group</source>
        <translation>删除标签页组</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this group?
All tabs in the group will be closed.</source>
        <translation>确定要删除此组吗？
组中的所有标签页都将关闭。</translation>
    </message>
    <message>
        <source>Enter a web address, such as example.org.</source>
        <translation>请输入网址，例如 example.org。</translation>
    </message>
</context>
<context>
    <name>EngineView</name>
    <message>
        <source>Open Link in New Tab</source>
        <translation>在新标签页中打开链接</translation>
    </message>
</context>
<context>
    <name>ExtensionsDialog</name>
    <message>
        <source>Password Vaults</source>
        <translation>密码库</translation>
    </message>
    <message>
        <source>Connect to your password manager to auto-fill credentials</source>
        <translation>连接到你的密码管理器以自动填充凭据</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Password Managers</source>
        <translation>密码管理器</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>已连接</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>断开连接</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>登录</translation>
    </message>
    <message>
        <source>No extensions installed for this profile.

Click &apos;Browse Web Store&apos; to find extensions.</source>
        <translation>此个人资料未安装任何扩展程序。

点击“浏览网上应用店”查找扩展程序。</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>Open %1</source>
        <extracomment>%1 is the extension&apos;s name</extracomment>
        <translation>打开 %1</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>移除</translation>
    </message>
    <message>
        <source>Open Vault / Sign In</source>
        <translation>打开密码库 / 登录</translation>
    </message>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>Extension ID: %1

Note: Extensions in Tessaravine are experimental.
Some features may not work as expected.</source>
        <translation>扩展程序 ID：%1

注意：Tessaravine 中的扩展程序为实验性功能。
部分功能可能无法正常使用。</translation>
    </message>
    <message>
        <source>

Use &apos;Open Vault&apos; to sign in or access settings.</source>
        <translation>

使用“打开密码库”登录或访问设置。</translation>
    </message>
    <message>
        <source>Remove Extension</source>
        <translation>移除扩展程序</translation>
    </message>
    <message>
        <source>Are you sure you want to remove this extension?</source>
        <translation>确定要移除此扩展程序吗？</translation>
    </message>
    <message>
        <source>Browse Web Store</source>
        <translation>浏览网上应用店</translation>
    </message>
    <message>
        <source>Find extensions in Chrome Web Store</source>
        <translation>在 Chrome 网上应用店中查找扩展程序</translation>
    </message>
</context>
<context>
    <name>ExtensionsPart</name>
    <message>
        <source>Invalid URL</source>
        <translation>URL 无效</translation>
    </message>
    <message>
        <source>Could not extract extension ID from URL.

Please navigate to an extension&apos;s detail page.</source>
        <translation>无法从 URL 中提取扩展程序 ID。

请打开扩展程序的详情页面。</translation>
    </message>
    <message>
        <source>Extensions Not Supported</source>
        <translation>不支持扩展程序</translation>
    </message>
    <message>
        <source>Extensions cannot be installed in this version of Tessaravine: its web engine does not load them.</source>
        <translation>此版本的 Tessaravine 无法安装扩展程序：其网页引擎不会加载扩展程序。</translation>
    </message>
</context>
<context>
    <name>FindBar</name>
    <message>
        <source>Find in page</source>
        <translation>在页面中查找</translation>
    </message>
    <message>
        <source>↑</source>
        <translation>↑</translation>
    </message>
    <message>
        <source>Previous match</source>
        <translation>上一个匹配项</translation>
    </message>
    <message>
        <source>↓</source>
        <translation>↓</translation>
    </message>
    <message>
        <source>Next match</source>
        <translation>下一个匹配项</translation>
    </message>
    <message>
        <source>✕</source>
        <translation>✕</translation>
    </message>
    <message>
        <source>Close find bar</source>
        <translation>关闭查找栏</translation>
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
        <translation>标签页组</translation>
    </message>
</context>
<context>
    <name>GamePart</name>
    <message>
        <source>Back (Esc)</source>
        <translation>返回 (Esc)</translation>
    </message>
</context>
<context>
    <name>GroupsPart</name>
    <message>
        <source>Create New Tab Group</source>
        <translation>新建标签页组</translation>
    </message>
    <message>
        <source>Unnamed group</source>
        <translation>未命名的组</translation>
    </message>
</context>
<context>
    <name>LastPassLoginDialog</name>
    <message>
        <source>LastPass Setup</source>
        <translation>LastPass 设置</translation>
    </message>
    <message>
        <source>LastPass CLI not found</source>
        <translation>找不到 LastPass CLI</translation>
    </message>
    <message>
        <source>The LastPass CLI could not be found.

Please install it using:
  sudo apt install lastpass-cli

Or download from:
  %1</source>
        <translation>找不到 LastPass CLI。

请使用以下命令安装：
  sudo apt install lastpass-cli

或从以下地址下载：
  %1</translation>
    </message>
    <message>
        <source>LastPass</source>
        <translation>LastPass</translation>
    </message>
    <message>
        <source>Sign in to your account</source>
        <translation>登录你的账号</translation>
    </message>
    <message>
        <source>Email Address</source>
        <translation>电子邮件地址</translation>
    </message>
    <message>
        <source>Enter your email</source>
        <translation>输入你的电子邮件地址</translation>
    </message>
    <message>
        <source>Master Password</source>
        <translation>主密码</translation>
    </message>
    <message>
        <source>Enter your master password</source>
        <translation>输入你的主密码</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>显示</translation>
    </message>
    <message>
        <source>🔒  Your credentials are sent directly to LastPass servers using the official LastPass CLI. Tessaravine does not store or have access to your master password.</source>
        <translation>🔒  你的凭据通过官方 LastPass CLI 直接发送到 LastPass 服务器。Tessaravine 不会存储也无法访问你的主密码。</translation>
    </message>
    <message>
        <source>Log In</source>
        <translation>登录</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>隐藏</translation>
    </message>
    <message>
        <source>Please enter your email and master password.</source>
        <translation>请输入你的电子邮件地址和主密码。</translation>
    </message>
    <message>
        <source>Signing in...</source>
        <translation>正在登录...</translation>
    </message>
    <message>
        <source>Authenticating...</source>
        <translation>正在验证身份...</translation>
    </message>
    <message>
        <source>Successfully signed in!</source>
        <translation>登录成功！</translation>
    </message>
    <message>
        <source>Your LastPass account is now connected to Tessaravine.

Your device has been marked as trusted, so you won&apos;t need to approve again for 30 days.</source>
        <translation>你的 LastPass 账号已连接到 Tessaravine。

此设备已被标记为受信任设备，30 天内无需再次批准。</translation>
    </message>
    <message>
        <source>Two-Factor Authentication</source>
        <translation>两步验证</translation>
    </message>
    <message>
        <source>Enter your 6-digit authentication code:</source>
        <translation>输入 6 位验证码：</translation>
    </message>
    <message>
        <source>Two-factor authentication cancelled</source>
        <translation>两步验证已取消</translation>
    </message>
    <message>
        <source>📱 Approve on Phone</source>
        <translation>📱 在手机上批准</translation>
    </message>
    <message>
        <source>Check your LastPass Authenticator app!</source>
        <translation>请查看你的 LastPass Authenticator 应用！</translation>
    </message>
    <message>
        <source>A push notification has been sent to your phone.

Open the LastPass Authenticator app and tap &quot;Approve&quot; to complete sign-in.

This dialog will close automatically when approved.</source>
        <translation>已向你的手机发送推送通知。

打开 LastPass Authenticator 应用并点按“Approve”以完成登录。

批准后此对话框将自动关闭。</translation>
    </message>
    <message>
        <source>Login cancelled</source>
        <translation>登录已取消</translation>
    </message>
</context>
<context>
    <name>LoginDialog</name>
    <message>
        <source>Log in to Tessaravine</source>
        <translation>登录 Tessaravine</translation>
    </message>
    <message>
        <source>Log in or Register</source>
        <translation>登录或注册</translation>
    </message>
    <message>
        <source>We&apos;ll send a verification code to your email.</source>
        <translation>我们会向你的邮箱发送验证码。</translation>
    </message>
    <message>
        <source>Enter your email address</source>
        <translation>输入你的电子邮件地址</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>继续</translation>
    </message>
    <message>
        <source>Enter Verification Code</source>
        <translation>输入验证码</translation>
    </message>
    <message>
        <source>6-digit code</source>
        <translation>6 位验证码</translation>
    </message>
    <message>
        <source>Verify</source>
        <translation>验证</translation>
    </message>
    <message>
        <source>Resend code</source>
        <translation>重新发送验证码</translation>
    </message>
    <message>
        <source>Please enter a valid email address.</source>
        <translation>请输入有效的电子邮件地址。</translation>
    </message>
    <message>
        <source>Code resent.</source>
        <translation>验证码已重新发送。</translation>
    </message>
    <message>
        <source>Sending...</source>
        <translation>正在发送...</translation>
    </message>
    <message>
        <source>Verifying...</source>
        <translation>正在验证...</translation>
    </message>
    <message>
        <source>A 6-digit code was sent to %1</source>
        <translation>6 位验证码已发送至 %1</translation>
    </message>
    <message>
        <source>expired</source>
        <extracomment>Looked for inside the server&apos;s message &quot;Code expired. Please request a new one.&quot; (context AccountManager): use the very word of that translation.</extracomment>
        <translation>已过期</translation>
    </message>
</context>
<context>
    <name>MainTabBar</name>
    <message>
        <source>New Session</source>
        <translation>新建会话</translation>
    </message>
    <message>
        <source>New Tab</source>
        <translation>新标签页</translation>
    </message>
    <message>
        <source>Pop out to floating window</source>
        <translation>弹出到浮动窗口</translation>
    </message>
    <message>
        <source>Show floating window</source>
        <translation>显示浮动窗口</translation>
    </message>
    <message>
        <source>Pop out</source>
        <translation>弹出</translation>
    </message>
    <message>
        <source>Launch in default browser</source>
        <translation>在默认浏览器中启动</translation>
    </message>
    <message>
        <source>Pop out as Tessaravine window</source>
        <translation>弹出为 Tessaravine 窗口</translation>
    </message>
    <message>
        <source>Pop out group</source>
        <translation>弹出组</translation>
    </message>
    <message>
        <source>Stop Recording</source>
        <translation>停止记录</translation>
    </message>
    <message>
        <source>Start Recording</source>
        <translation>开始记录</translation>
    </message>
    <message>
        <source>Show Time Tracking Panel</source>
        <translation>显示时间跟踪面板</translation>
    </message>
    <message>
        <source>Collapse Time Tracking Panel</source>
        <translation>收起时间跟踪面板</translation>
    </message>
    <message>
        <source>Hide Time Tracking Panel</source>
        <translation>隐藏时间跟踪面板</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>无标题</translation>
    </message>
    <message>
        <source>Fill password (LastPass)</source>
        <translation>填充密码（LastPass）</translation>
    </message>
    <message>
        <source>Fill password (LastPass)
Right-click to search the vault</source>
        <translation>填充密码（LastPass）
右键点击可搜索密码库</translation>
    </message>
    <message>
        <source>Tab Groups</source>
        <translation>标签页组</translation>
    </message>
    <message>
        <source>Reasoning effort for the session (claude --effort)</source>
        <translation>会话的推理强度（claude --effort）</translation>
    </message>
    <message>
        <source>Skip perms</source>
        <translation>跳过权限</translation>
    </message>
    <message>
        <source>Pass --dangerously-skip-permissions to claude — new sessions won&apos;t ask before running tools. Use at your own risk.</source>
        <translation>向 claude 传递 --dangerously-skip-permissions — 新会话在运行工具前将不再询问。使用风险自负。</translation>
    </message>
    <message>
        <source>More tabs</source>
        <translation>更多标签页</translation>
    </message>
    <message>
        <source>Capture to Project</source>
        <translation>收集到项目</translation>
    </message>
    <message>
        <source>Claude Assistant</source>
        <translation>Claude 助理</translation>
    </message>
    <message>
        <source>Email Assistant — Claude triages your inbox</source>
        <translation>邮件助理 — Claude 为你分拣收件箱</translation>
    </message>
    <message>
        <source>Fill password (Bitwarden)</source>
        <translation>填充密码（Bitwarden）</translation>
    </message>
    <message>
        <source>Password Vaults</source>
        <translation>密码库</translation>
    </message>
    <message>
        <source>Project Time Tracker</source>
        <translation>项目时间跟踪</translation>
    </message>
    <message>
        <source>D</source>
        <translation>天</translation>
    </message>
    <message>
        <source>H</source>
        <translation>时</translation>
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
        <translation>开始/停止记录</translation>
    </message>
    <message>
        <source>Time Tracking Panel</source>
        <translation>时间跟踪面板</translation>
    </message>
    <message>
        <source>Active media</source>
        <translation>正在播放媒体</translation>
    </message>
    <message>
        <source>Open in default browser</source>
        <translation>在默认浏览器中打开</translation>
    </message>
    <message>
        <source>Name this group</source>
        <translation>为此组命名</translation>
    </message>
    <message>
        <source>Edit group...</source>
        <translation>编辑组...</translation>
    </message>
    <message>
        <source>Close group</source>
        <translation>关闭组</translation>
    </message>
    <message numerus="yes">
        <source>%n tab(s) with active media</source>
        <translation>
            <numerusform>%n 个标签页正在播放媒体</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ManageProjectsDialog</name>
    <message>
        <source>Manage Projects</source>
        <translation>管理项目</translation>
    </message>
    <message>
        <source>Uncheck a project to hide it from the panel.
Hidden projects keep all their data.</source>
        <translation>取消勾选项目即可在面板中隐藏它。
隐藏的项目会保留其所有数据。</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>NavBar</name>
    <message>
        <source>Enter URL or search...</source>
        <translation>输入 URL 或搜索...</translation>
    </message>
    <message>
        <source>Add bookmark</source>
        <translation>添加书签</translation>
    </message>
    <message>
        <source>Install This Extension</source>
        <translation>安装此扩展程序</translation>
    </message>
    <message>
        <source>Installing...</source>
        <translation>正在安装...</translation>
    </message>
</context>
<context>
    <name>OnboardingTourController</name>
    <message>
        <source>Your profiles live here. Each one is its own browser identity — separate cookies, history, and extensions.</source>
        <translation>您的个人资料都在这里。每个个人资料都是独立的浏览器身份——Cookie、历史记录和扩展程序彼此分开。</translation>
    </message>
    <message>
        <source>Assign apps to each profile. Click to launch them in that profile&apos;s isolated browser.</source>
        <translation>为每个个人资料分配应用。点击即可在该个人资料独立的浏览器中启动它们。</translation>
    </message>
    <message>
        <source>Browser tabs work like you&apos;d expect — but they belong to whichever profile is selected.</source>
        <translation>浏览器标签页的用法和您预期的一样——但它们属于当前选中的个人资料。</translation>
    </message>
    <message>
        <source>Your address bar, navigation controls, and bookmark button.</source>
        <translation>您的地址栏、导航控件和书签按钮。</translation>
    </message>
    <message>
        <source>Bookmarks sync from your Chrome profiles. Each Tessaravine profile can link to a different Chrome profile.</source>
        <translation>书签从您的 Chrome 个人资料同步。每个 Tessaravine 个人资料都可以关联不同的 Chrome 个人资料。</translation>
    </message>
    <message>
        <source>Track time across projects. Hit play to start a timer, and it&apos;ll keep running even when you switch profiles.</source>
        <translation>跨项目记录时间。点击开始计时器，即使切换个人资料它也会继续运行。</translation>
    </message>
    <message>
        <source>Manage your projects, view usage history, and export timesheets from this panel.</source>
        <translation>在此面板中管理项目、查看使用历史并导出工时表。</translation>
    </message>
    <message>
        <source>Your AI assistant. Chat with Claude right inside Tessaravine — it can see your tabs and help you work.</source>
        <translation>您的 AI 助手。直接在 Tessaravine 中与 Claude 聊天——它能看到您的标签页并协助您工作。</translation>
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
        <translation>知道了！</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>下一步</translation>
    </message>
    <message>
        <source>Skip Tour</source>
        <translation>跳过导览</translation>
    </message>
</context>
<context>
    <name>PagesPart</name>
    <message>
        <source>No email account is connected. Connect one with “Connect Gmail” in the assistant panel, then check again.</source>
        <translation>未连接任何电子邮件账户。请在助手面板中点击“连接 Gmail”连接一个，然后再次检查。</translation>
    </message>
    <message>
        <source>Check Email</source>
        <translation>检查邮件</translation>
    </message>
    <message>
        <source>Sign In to Claude</source>
        <translation>登录 Claude</translation>
    </message>
</context>
<context>
    <name>PasswordManagerService</name>
    <message>
        <source>LastPass CLI not found</source>
        <translation>找不到 LastPass CLI</translation>
    </message>
    <message>
        <source>Invalid email or master password</source>
        <translation>电子邮件地址或主密码无效</translation>
    </message>
    <message>
        <source>No pending 2FA</source>
        <translation>没有待处理的两步验证</translation>
    </message>
    <message>
        <source>Login failed</source>
        <translation>登录失败</translation>
    </message>
    <message>
        <source>Network error. Please check your internet connection.</source>
        <translation>网络错误。请检查你的互联网连接。</translation>
    </message>
    <message>
        <source>Bitwarden CLI not found</source>
        <translation>找不到 Bitwarden CLI</translation>
    </message>
    <message>
        <source>Invalid email or password</source>
        <translation>电子邮件地址或密码无效</translation>
    </message>
    <message>
        <source>No pending device verification</source>
        <translation>没有待处理的设备验证</translation>
    </message>
    <message>
        <source>Invalid master password</source>
        <translation>主密码无效</translation>
    </message>
    <message>
        <source>No pending login</source>
        <translation>没有待处理的登录</translation>
    </message>
    <message>
        <source>Invalid verification code</source>
        <translation>验证码无效</translation>
    </message>
    <message>
        <source>Failed to start LastPass CLI</source>
        <translation>无法启动 LastPass CLI</translation>
    </message>
    <message>
        <source>Login timed out</source>
        <translation>登录超时</translation>
    </message>
    <message>
        <source>Invalid password</source>
        <translation>密码无效</translation>
    </message>
    <message>
        <source>Email not found</source>
        <translation>找不到该电子邮件地址</translation>
    </message>
    <message>
        <source>Login failed: </source>
        <translation>登录失败: </translation>
    </message>
    <message>
        <source>Unknown Bitwarden status: </source>
        <translation>未知的 Bitwarden 状态: </translation>
    </message>
</context>
<context>
    <name>ProfileDialog</name>
    <message>
        <source>Create Profile</source>
        <translation>创建个人资料</translation>
    </message>
    <message>
        <source>Edit Profile</source>
        <translation>编辑个人资料</translation>
    </message>
    <message>
        <source>Create New Profile</source>
        <translation>新建个人资料</translation>
    </message>
    <message>
        <source>Edit Profile (%1)</source>
        <extracomment>%1 is the profile&apos;s e-mail address</extracomment>
        <translation>编辑个人资料（%1）</translation>
    </message>
    <message>
        <source>Profile Name</source>
        <translation>个人资料名称</translation>
    </message>
    <message>
        <source>Enter name...</source>
        <translation>输入名称...</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>电子邮件</translation>
    </message>
    <message>
        <source>you@example.com</source>
        <translation>you@example.com</translation>
    </message>
    <message>
        <source>Choose Color</source>
        <translation>选择颜色</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Save Changes</source>
        <translation>保存更改</translation>
    </message>
    <message>
        <source>Delete Profile</source>
        <translation>删除个人资料</translation>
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
        <translation>Yahoo 邮箱</translation>
    </message>
    <message>
        <source>iCloud Mail (Apple)</source>
        <translation>iCloud 邮件（Apple）</translation>
    </message>
    <message>
        <source>Other webmail provider</source>
        <translation>其他网页邮箱服务商</translation>
    </message>
    <message>
        <source>Webmail URL</source>
        <translation>网页邮箱 URL</translation>
    </message>
    <message>
        <source>https://mail.example.com</source>
        <translation>https://mail.example.com</translation>
    </message>
    <message>
        <source>Used by %1</source>
        <translation>由 %1 使用</translation>
    </message>
    <message>
        <source>a profile</source>
        <translation>某个个人资料</translation>
    </message>
    <message>
        <source>Click to change avatar</source>
        <translation>点击更换头像</translation>
    </message>
    <message>
        <source>Click to upload an avatar</source>
        <translation>点击上传头像</translation>
    </message>
    <message>
        <source>App Order</source>
        <translation>应用顺序</translation>
    </message>
    <message>
        <source>Detecting email provider...</source>
        <translation>正在检测邮箱服务商...</translation>
    </message>
    <message>
        <source>Could not detect provider — please select:</source>
        <translation>无法检测服务商 — 请选择：</translation>
    </message>
    <message>
        <source>Detected: %1</source>
        <extracomment>%1 is the e-mail provider found for the address, such as &quot;Gmail&quot; or &quot;Outlook&quot;</extracomment>
        <translation>已检测到：%1</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this profile?</source>
        <translation>确定要删除此个人资料吗？</translation>
    </message>
    <message>
        <source>Choose Avatar Image</source>
        <translation>选择头像图片</translation>
    </message>
    <message>
        <source>Images (*.png *.jpg *.jpeg *.gif *.bmp *.webp)</source>
        <translation>图片 (*.png *.jpg *.jpeg *.gif *.bmp *.webp)</translation>
    </message>
    <message>
        <source>Invalid Image</source>
        <translation>图片无效</translation>
    </message>
    <message>
        <source>The selected file could not be read as an image.</source>
        <translation>无法将所选文件读取为图片。</translation>
    </message>
    <message>
        <source>Select a provider</source>
        <translation>选择服务商</translation>
    </message>
</context>
<context>
    <name>ProfileSidebar</name>
    <message>
        <source>Remove from sidebar</source>
        <translation>从侧边栏移除</translation>
    </message>
    <message>
        <source>Add Application</source>
        <translation>添加应用</translation>
    </message>
    <message>
        <source>Edit Profile</source>
        <translation>编辑个人资料</translation>
    </message>
    <message>
        <source>Delete Profile</source>
        <translation>删除个人资料</translation>
    </message>
    <message>
        <source>Delete &quot;%1&quot;?</source>
        <translation>要删除“%1”吗？</translation>
    </message>
    <message>
        <source>This will remove the profile and all its apps. Your Google account data will not be affected.</source>
        <translation>这将移除该个人资料及其所有应用。你的 Google 账号数据不会受到影响。</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>重新加载</translation>
    </message>
    <message>
        <source>Open as Browser Tab</source>
        <translation>作为浏览器标签页打开</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>重命名</translation>
    </message>
    <message>
        <source>Edit URL…</source>
        <translation>编辑 URL…</translation>
    </message>
    <message>
        <source>Unpin</source>
        <translation>取消固定</translation>
    </message>
    <message>
        <source>Pin current page</source>
        <translation>固定当前页面</translation>
    </message>
    <message>
        <source>Add current page as App</source>
        <translation>将当前页面添加为应用</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Remove %1</source>
        <extracomment>%1 is the app&apos;s name</extracomment>
        <translation>移除 %1</translation>
    </message>
    <message>
        <source>Rename App</source>
        <translation>重命名应用</translation>
    </message>
    <message>
        <source>Enter new name:</source>
        <translation>输入新名称：</translation>
    </message>
    <message>
        <source>Edit App URL</source>
        <translation>编辑应用 URL</translation>
    </message>
    <message>
        <source>App URL:</source>
        <translation>应用 URL：</translation>
    </message>
    <message>
        <source>Remove App</source>
        <translation>移除应用</translation>
    </message>
    <message>
        <source>Remove %1 from this profile?</source>
        <translation>要从此个人资料中移除 %1 吗？</translation>
    </message>
    <message>
        <source>This will not affect your data in the app.</source>
        <translation>这不会影响你在该应用中的数据。</translation>
    </message>
    <message>
        <source>beta</source>
        <translation>测试版</translation>
    </message>
    <message>
        <source>+ Add Profile</source>
        <translation>+ 添加个人资料</translation>
    </message>
    <message>
        <source>Add Profile</source>
        <translation>添加个人资料</translation>
    </message>
    <message>
        <source>Collapse sidebar</source>
        <translation>收起侧边栏</translation>
    </message>
    <message>
        <source>Expand sidebar</source>
        <translation>展开侧边栏</translation>
    </message>
    <message>
        <source>Tidewrangler</source>
        <translation>Tidewrangler</translation>
    </message>
    <message>
        <source>Relay connected</source>
        <translation>中继已连接</translation>
    </message>
    <message>
        <source>Relay disconnected</source>
        <translation>中继已断开</translation>
    </message>
    <message>
        <source>Open in browser tab</source>
        <translation>在浏览器标签页中打开</translation>
    </message>
    <message>
        <source>Add app</source>
        <translation>添加应用</translation>
    </message>
</context>
<context>
    <name>ProjectWindow</name>
    <message>
        <source>Paste captured material here — it lands in this project&apos;s inbox.</source>
        <translation>在此粘贴收集的内容 — 它会进入此项目的收件箱。</translation>
    </message>
    <message>
        <source>Add to Inbox</source>
        <translation>添加到收件箱</translation>
    </message>
    <message>
        <source>Ask Claude about this project...</source>
        <translation>向 Claude 询问此项目...</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>发送</translation>
    </message>
    <message>
        <source>Inbox</source>
        <translation>收件箱</translation>
    </message>
    <message>
        <source>Documents</source>
        <translation>文档</translation>
    </message>
    <message>
        <source>Sheets</source>
        <translation>表格</translation>
    </message>
    <message>
        <source>Diagrams</source>
        <translation>图表</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>笔记</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>图片</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <extracomment>a section of the project tree: %1 its name (&quot;Inbox&quot;), %2 how many files it holds</extracomment>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Claude CLI not found. Install Claude Code to chat in this project.</source>
        <translation>找不到 Claude CLI。请安装 Claude Code 以在此项目中聊天。</translation>
    </message>
    <message>
        <source>Claude error (exit %1): %2</source>
        <translation>Claude 出错（退出代码 %1）：%2</translation>
    </message>
    <message>
        <source>Claude returned an empty response. Try again.</source>
        <translation>Claude 返回了空响应。请重试。</translation>
    </message>
    <message>
        <source>Claude Code could not be started.</source>
        <translation>无法启动 Claude Code。</translation>
    </message>
    <message>
        <source>Claude did not answer in time, so the run was stopped. Try again.</source>
        <translation>Claude 未能及时响应，因此已停止运行。请重试。</translation>
    </message>
    <message>
        <source>&amp;Project</source>
        <translation>项目(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Rename...</source>
        <translation>重命名(&amp;R)...</translation>
    </message>
    <message>
        <source>&amp;Delete...</source>
        <translation>删除(&amp;D)...</translation>
    </message>
    <message>
        <source>Rename Project</source>
        <translation>重命名项目</translation>
    </message>
    <message>
        <source>New name:</source>
        <translation>新名称：</translation>
    </message>
    <message>
        <source>Delete Project</source>
        <translation>删除项目</translation>
    </message>
    <message>
        <source>Delete the project “%1”?</source>
        <translation>删除项目“%1”？</translation>
    </message>
    <message>
        <source>Its folder, with every note and capture in it, is moved to the trash.</source>
        <translation>其文件夹及其中的所有笔记和捕获内容将被移到回收站。</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
</context>
<context>
    <name>ProjectsPart</name>
    <message>
        <source>Projects</source>
        <translation>项目</translation>
    </message>
    <message>
        <source>New Project...</source>
        <translation>新建项目...</translation>
    </message>
    <message>
        <source>New Project</source>
        <translation>新建项目</translation>
    </message>
    <message>
        <source>Project name:</source>
        <translation>项目名称：</translation>
    </message>
    <message>
        <source>(untitled)</source>
        <translation>（无标题）</translation>
    </message>
</context>
<context>
    <name>ScreenPicker</name>
    <message>
        <source>Screen Sharing</source>
        <translation>屏幕共享</translation>
    </message>
    <message>
        <source>Share your screen?</source>
        <translation>要共享你的屏幕吗？</translation>
    </message>
    <message>
        <source>The page asks to see what is on your screen.</source>
        <translation>该网页请求查看你屏幕上的内容。</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>共享</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>显示器</translation>
    </message>
    <message>
        <source>%1
%2 × %3 at %4, %5</source>
        <translation>%1
%2 × %3，位于 %4, %5</translation>
    </message>
    <message>
        <source>No display found</source>
        <translation>未找到显示器</translation>
    </message>
</context>
<context>
    <name>SettingsDialog</name>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>账号</translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation>个人资料</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>显示</translation>
    </message>
    <message>
        <source>Time Tracking</source>
        <translation>时间跟踪</translation>
    </message>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>Log in to sync your profiles, apps, and settings across devices.</source>
        <translation>登录即可在多台设备间同步你的个人资料、应用和设置。</translation>
    </message>
    <message>
        <source>Log in / Register</source>
        <translation>登录 / 注册</translation>
    </message>
    <message>
        <source>Log Out</source>
        <translation>退出登录</translation>
    </message>
    <message>
        <source>Are you sure you want to log out?</source>
        <translation>确定要退出登录吗？</translation>
    </message>
    <message>
        <source>Browser Profiles</source>
        <translation>浏览器个人资料</translation>
    </message>
    <message>
        <source>+ Create Profile</source>
        <translation>+ 创建个人资料</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Delete Profile</source>
        <translation>删除个人资料</translation>
    </message>
    <message>
        <source>Delete profile &quot;%1&quot;?

This will remove all tabs and apps for this profile.</source>
        <translation>要删除个人资料“%1”吗？

这将移除此个人资料的所有标签页和应用。</translation>
    </message>
    <message>
        <source>Display Settings</source>
        <translation>显示设置</translation>
    </message>
    <message>
        <source>Dark mode</source>
        <translation>深色模式</translation>
    </message>
    <message>
        <source>Show bookmark bar</source>
        <translation>显示书签栏</translation>
    </message>
    <message>
        <source>Shatter transition effect</source>
        <translation>碎裂过渡效果</translation>
    </message>
    <message>
        <source>Colored profile outline</source>
        <translation>彩色个人资料边框</translation>
    </message>
    <message>
        <source>Show Tidewrangler in sidebar</source>
        <translation>在侧边栏中显示 Tidewrangler</translation>
    </message>
    <message>
        <source>Menu size</source>
        <translation>菜单大小</translation>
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
        <translation>新标签页 URL</translation>
    </message>
    <message>
        <source>Time Tracking Settings</source>
        <translation>时间跟踪设置</translation>
    </message>
    <message>
        <source>Track time spent in apps</source>
        <translation>跟踪在应用中花费的时间</translation>
    </message>
    <message>
        <source>When enabled, Tessaravine records which apps, tabs, and games you use and for how long.</source>
        <translation>启用后，Tessaravine 会记录你使用了哪些应用、标签页和游戏，以及使用了多长时间。</translation>
    </message>
    <message>
        <source>Mark as idle after</source>
        <translation>无操作</translation>
    </message>
    <message>
        <source> minutes of inactivity</source>
        <translation> 分钟后标记为空闲</translation>
    </message>
    <message>
        <source>Don&apos;t idle while media is playing</source>
        <translation>播放媒体时不标记为空闲</translation>
    </message>
    <message>
        <source>Keeps tracking active when a video or audio is playing (e.g. YouTube, Spotify).</source>
        <translation>播放视频或音频时（如 YouTube、Spotify）保持跟踪。</translation>
    </message>
</context>
<context>
    <name>Tessaravine</name>
    <message>
        <source>Unnamed group</source>
        <translation>未命名的组</translation>
    </message>
    <message>
        <source>Time Tracking</source>
        <translation>时间跟踪</translation>
    </message>
    <message>
        <source>Projects</source>
        <translation>项目</translation>
    </message>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>Pinned to: %1</source>
        <extracomment>%1 is the web address the app is pinned to</extracomment>
        <translation>已固定到：%1</translation>
    </message>
    <message>
        <source>Add as App</source>
        <translation>添加为应用</translation>
    </message>
    <message>
        <source>App name:</source>
        <translation>应用名称：</translation>
    </message>
    <message>
        <source>Add to new group</source>
        <translation>添加到新组</translation>
    </message>
    <message>
        <source>Add to existing group</source>
        <translation>添加到现有组</translation>
    </message>
    <message>
        <source>Remove from group</source>
        <translation>从组中移除</translation>
    </message>
    <message>
        <source>Tessaravine</source>
        <translation>Tessaravine</translation>
    </message>
    <message>
        <source>Welcome to Tessaravine</source>
        <translation>欢迎使用 Tessaravine</translation>
    </message>
    <message>
        <source>Gather your web apps by profile. Each profile keeps its own sign-ins.</source>
        <translation>按个人资料汇集你的网页应用。每个个人资料都保留各自的登录状态。</translation>
    </message>
    <message>
        <source>Create Profile</source>
        <translation>创建个人资料</translation>
    </message>
    <message>
        <source>Log in / Register</source>
        <translation>登录 / 注册</translation>
    </message>
    <message>
        <source>Log out</source>
        <translation>退出登录</translation>
    </message>
    <message>
        <source>&amp;Tessaravine</source>
        <translation>&amp;Tessaravine</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>设置…</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>Show Tessaravine</source>
        <translation>显示 Tessaravine</translation>
    </message>
    <message>
        <source>Logged in as %1</source>
        <translation>已登录为 %1</translation>
    </message>
    <message>
        <source>New Tab</source>
        <translation>新标签页</translation>
    </message>
    <message>
        <source>Show Tour</source>
        <translation>显示导览</translation>
    </message>
    <message>
        <source>The tour walks through a profile&apos;s window. Create a profile first, then choose Show Tour again.</source>
        <translation>导览将介绍个人资料的窗口。请先创建个人资料，然后再次选择“显示导览”。</translation>
    </message>
</context>
<context>
    <name>TimePart</name>
    <message>
        <source>Time Tracking</source>
        <translation>时间跟踪</translation>
    </message>
    <message>
        <source>There is no project to record time for. Create one with “+ New Project” in the Time Tracking panel, then press record again.</source>
        <translation>没有可记录时间的项目。请在时间跟踪面板中点击“+ 新建项目”创建一个，然后再次点击录制。</translation>
    </message>
    <message>
        <source>Export Complete</source>
        <translation>导出完成</translation>
    </message>
    <message>
        <source>Time data exported to:
%1</source>
        <translation>时间数据已导出到：
%1</translation>
    </message>
    <message>
        <source>Export Failed</source>
        <translation>导出失败</translation>
    </message>
    <message>
        <source>Could not export time data. Make sure you&apos;re logged in and have an internet connection.</source>
        <translation>无法导出时间数据。请确认你已登录并且已连接互联网。</translation>
    </message>
    <message>
        <source>Time Check-In</source>
        <translation>时间确认</translation>
    </message>
    <message>
        <source>Are you still working on &quot;%1&quot;?</source>
        <translation>你还在处理“%1”吗？</translation>
    </message>
    <message>
        <source>Click Yes to continue tracking, or No to stop the timer.
Auto-stops in %1 seconds if no response.</source>
        <translation>点击“是”继续跟踪，或点击“否”停止计时器。
如无响应，将在 %1 秒后自动停止。</translation>
    </message>
</context>
<context>
    <name>TimeTrackingDialog</name>
    <message>
        <source>Time Project</source>
        <translation>时间项目</translation>
    </message>
    <message>
        <source>Create Time Project</source>
        <translation>创建时间项目</translation>
    </message>
    <message>
        <source>Project name</source>
        <translation>项目名称</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>名称：</translation>
    </message>
    <message>
        <source>Optional description</source>
        <translation>描述（可选）</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>描述：</translation>
    </message>
    <message>
        <source>Global</source>
        <translation>全局</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>个人资料</translation>
    </message>
    <message>
        <source>App</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>Scope:</source>
        <translation>范围：</translation>
    </message>
    <message>
        <source>Profile:</source>
        <translation>个人资料：</translation>
    </message>
    <message>
        <source>App:</source>
        <translation>应用：</translation>
    </message>
    <message>
        <source> hrs</source>
        <translation> 小时</translation>
    </message>
    <message>
        <source> min</source>
        <translation> 分钟</translation>
    </message>
    <message>
        <source>Check-in:</source>
        <translation>确认间隔：</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Edit Time Tracking Project</source>
        <translation>编辑时间跟踪项目</translation>
    </message>
</context>
<context>
    <name>TimeTrackingPanel</name>
    <message>
        <source>Global</source>
        <translation>全局</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>个人资料</translation>
    </message>
    <message>
        <source>App</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>Time Tracking</source>
        <translation>时间跟踪</translation>
    </message>
    <message>
        <source>Manage projects</source>
        <translation>管理项目</translation>
    </message>
    <message>
        <source>Projects</source>
        <translation>项目</translation>
    </message>
    <message>
        <source>Usage</source>
        <translation>使用情况</translation>
    </message>
    <message>
        <source>+ New Project</source>
        <translation>+ 新建项目</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>今天</translation>
    </message>
    <message>
        <source>View History</source>
        <translation>查看历史记录</translation>
    </message>
    <message>
        <source>Export Data</source>
        <translation>导出数据</translation>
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
        <translation>%1小时%2分%3秒</translation>
    </message>
    <message>
        <source>No projects yet.
Click &apos;+ New Project&apos; to start tracking.</source>
        <translation>还没有项目。
点击“+ 新建项目”开始跟踪。</translation>
    </message>
    <message>
        <source>Add manual time</source>
        <translation>手动添加时间</translation>
    </message>
    <message>
        <source>Edit project</source>
        <translation>编辑项目</translation>
    </message>
    <message>
        <source>Hide from panel</source>
        <translation>在面板中隐藏</translation>
    </message>
    <message>
        <source>Hide history</source>
        <translation>隐藏历史记录</translation>
    </message>
    <message>
        <source>Show history</source>
        <translation>显示历史记录</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>now</source>
        <translation>现在</translation>
    </message>
    <message>
        <source>No time entries yet</source>
        <translation>暂无时间记录</translation>
    </message>
    <message>
        <source>This Week</source>
        <translation>本周</translation>
    </message>
    <message>
        <source>Earlier (view history)</source>
        <translation>更早（查看历史记录）</translation>
    </message>
    <message>
        <source>No usage data for %1.</source>
        <extracomment>%1 is &quot;today&quot; or a date such as &quot;Mar 14&quot;</extracomment>
        <translation>%1 没有使用数据。</translation>
    </message>
    <message>
        <source>today</source>
        <translation>今天</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>未知</translation>
    </message>
    <message>
        <source> active</source>
        <translation> 活跃</translation>
    </message>
</context>
<context>
    <name>VantrelReporter</name>
    <message>
        <source>%1 limit reached</source>
        <extracomment>a desktop notification: %1 is the name of the usage limit</extracomment>
        <translation>%1 已达到限额</translation>
    </message>
    <message>
        <source>%1 approaching limit (%2%)</source>
        <extracomment>a desktop notification: %1 is the name of the usage limit, %2 the percentage of it used so far (followed by a percent sign)</extracomment>
        <translation>%1 即将达到限额（%2%）</translation>
    </message>
</context>
<context>
    <name>VaultEntryDetails</name>
    <message>
        <source>‹ Back</source>
        <translation>‹ 返回</translation>
    </message>
    <message>
        <source>Fill on this page</source>
        <translation>在此页面填充</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>已复制</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>密码</translation>
    </message>
    <message>
        <source>Reveal</source>
        <translation>显示</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>隐藏</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>备注</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>分组</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>用户名</translation>
    </message>
    <message>
        <source>Last modified</source>
        <translation>上次修改</translation>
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
        <translation>找不到 LastPass CLI。</translation>
    </message>
    <message>
        <source>Your LastPass session has expired.

Would you like to log in again?</source>
        <translation>你的 LastPass 会话已过期。

要重新登录吗？</translation>
    </message>
    <message>
        <source>Navigate to a website first to fill passwords.</source>
        <translation>请先打开网站再填充密码。</translation>
    </message>
    <message>
        <source>Syncing with LastPass...</source>
        <translation>正在与 LastPass 同步...</translation>
    </message>
    <message>
        <source>Could not retrieve credentials.</source>
        <translation>无法获取凭据。</translation>
    </message>
    <message>
        <source>Bitwarden</source>
        <translation>Bitwarden</translation>
    </message>
    <message>
        <source>Bitwarden CLI not found.</source>
        <translation>找不到 Bitwarden CLI。</translation>
    </message>
    <message>
        <source>Your Bitwarden vault is locked.

Would you like to unlock it now?</source>
        <translation>你的 Bitwarden 密码库已锁定。

要立即解锁吗？</translation>
    </message>
    <message>
        <source>No active browser to fill credentials.</source>
        <translation>没有可填充凭据的活动浏览器。</translation>
    </message>
    <message>
        <source>Navigate to a login page first.</source>
        <translation>请先打开登录页面。</translation>
    </message>
    <message>
        <source>Syncing with Bitwarden...</source>
        <translation>正在与 Bitwarden 同步...</translation>
    </message>
    <message>
        <source>Searching for passwords...</source>
        <translation>正在搜索密码...</translation>
    </message>
    <message>
        <source>No saved passwords found for %1</source>
        <translation>未找到 %1 的已保存密码</translation>
    </message>
</context>
<context>
    <name>VaultPopup</name>
    <message>
        <source>Refresh Vault</source>
        <translation>刷新密码库</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Search vault…</source>
        <translation>搜索密码库…</translation>
    </message>
    <message>
        <source>(no username)</source>
        <translation>(无用户名)</translation>
    </message>
    <message>
        <source>Show details</source>
        <translation>显示详情</translation>
    </message>
    <message>
        <source>No matches</source>
        <translation>无匹配项</translation>
    </message>
    <message>
        <source>Sync failed: saved vault</source>
        <translation>同步失败：已保存的密码库</translation>
    </message>
    <message>
        <source>Could not read vault</source>
        <translation>无法读取密码库</translation>
    </message>
    <message>
        <source>Syncing...</source>
        <translation>正在同步...</translation>
    </message>
</context>
</TS>
