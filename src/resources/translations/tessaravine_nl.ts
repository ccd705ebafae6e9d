<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nl" sourcelanguage="en">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About Tessaravine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multi-profile browser</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>© Ostrevane. All rights reserved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Terms &amp;&amp; Conditions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AccountManager</name>
    <message>
        <source>Could not send verification code. Check your connection.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verification failed. Check your connection.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please wait before requesting another code.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Code expired. Please request a new one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Incorrect code. Please try again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AddAppDialog</name>
    <message>
        <source>GOOGLE APPS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MICROSOFT APPS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>YAHOO APPS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>APPLE APPS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>POPULAR APPS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add App</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search apps...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>YOUR APPS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ADD CUSTOM APP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>App name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>https://...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AddTimeDialog</name>
    <message>
        <source>Add Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add time to &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> hrs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Optional note</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AssistantPanel</name>
    <message>
        <source>Email Assistant</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Collapse panel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect Gmail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check Email</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Checking...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Analyzing your inbox...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No accounts connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> %1 urgent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> %1 need reply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No digest available</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BitwardenLoginDialog</name>
    <message>
        <source>🔒  Your credentials are sent directly to Bitwarden servers using the official Bitwarden CLI. Tessaravine does not store or have access to your master password.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bitwarden Setup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bitwarden CLI not found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Bitwarden CLI could not be found.

Please install it using:
  npm install -g @bitwarden/cli

Or download from:
  %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bitwarden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Email Address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>you@example.com</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Master Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log In</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter your master password to unlock:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>✓ Vault is unlocked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Checking vault status...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter email and password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Logging in...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Authenticating...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter your master password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unlocking...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unlocking vault...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login Successful!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your Bitwarden account is now connected.

Click the password button in the toolbar to fill credentials.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vault Unlocked!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your Bitwarden vault is now accessible.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Two-factor authentication required</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Two-Factor Authentication</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter your two-factor authentication code:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verify</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device Verification</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bitwarden sent a verification code to your email.
Check your email in Tessaravine and enter the code below:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter verification code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device verification cancelled</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BookmarkBar</name>
    <message>
        <source>%1 more bookmarks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sync from Chrome (%1)
Edit profile to change Chrome account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tab Groups</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create New Tab Group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unnamed group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(empty)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open in New Tab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sync from Chrome</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace this profile&apos;s bookmarks with those of Chrome profile %1?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BookmarkDialog</name>
    <message>
        <source>Add Bookmark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Bookmark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>URL:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folder:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bookmark Bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BrowserWidget</name>
    <message>
        <source>Fill with LastPass</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fill with Bitwarden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allow %1 to use your microphone?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allow %1 to use your camera?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allow %1 to use your camera and microphone?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allow %1 to show notifications?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allow %1 to know your location?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Permission Request</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CalendarService</name>
    <message>
        <source>Failed to get calendar token for %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empty access token for %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calendar access denied for %1 — reconnect the account.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to fetch calendar for %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to get token for %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calendar event creation failed (HTTP %1) for %2: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calendar write access denied for %1 — the account may need to be reconnected to grant calendar write permission.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update failed: empty event id</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Token error: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empty access token</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update failed: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete failed: empty event id</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete failed: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ContactsService</name>
    <message>
        <source>No access token available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to create contact (HTTP %1): %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EditTabGroupDialog</name>
    <message>
        <source>Edit Tab Group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Group name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Color:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tabs:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>+ Add Tab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Tab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name (optional):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tab name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>URL:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Tab Group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to delete this group?
All tabs in the group will be closed.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EngineView</name>
    <message>
        <source>Open Link in New Tab</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ExtensionsDialog</name>
    <message>
        <source>Password Vaults</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect to your password manager to auto-fill credentials</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password Managers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No extensions installed for this profile.

Click &apos;Browse Web Store&apos; to find extensions.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Vault / Sign In</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extension ID: %1

Note: Extensions in Tessaravine are experimental.
Some features may not work as expected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>

Use &apos;Open Vault&apos; to sign in or access settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Extension</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to remove this extension?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse Web Store</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find extensions in Chrome Web Store</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FindBar</name>
    <message>
        <source>Find in page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>↑</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous match</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>↓</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next match</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>✕</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close find bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1/%2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FloatingGroupWindow</name>
    <message>
        <source>Tab Group</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LastPassLoginDialog</name>
    <message>
        <source>LastPass Setup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LastPass CLI not found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The LastPass CLI could not be found.

Please install it using:
  sudo apt install lastpass-cli

Or download from:
  %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LastPass</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sign in to your account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Email Address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter your email</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Master Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter your master password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>🔒  Your credentials are sent directly to LastPass servers using the official LastPass CLI. Tessaravine does not store or have access to your master password.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log In</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter your email and master password.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Signing in...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Authenticating...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Successfully signed in!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your LastPass account is now connected to Tessaravine.

Your device has been marked as trusted, so you won&apos;t need to approve again for 30 days.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Two-Factor Authentication</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter your 6-digit authentication code:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Two-factor authentication cancelled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>📱 Approve on Phone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check your LastPass Authenticator app!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A push notification has been sent to your phone.

Open the LastPass Authenticator app and tap &quot;Approve&quot; to complete sign-in.

This dialog will close automatically when approved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login cancelled</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LoginDialog</name>
    <message>
        <source>Log in to Tessaravine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log in or Register</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>We&apos;ll send a verification code to your email.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter your email address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Continue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter Verification Code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>6-digit code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verify</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resend code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a valid email address.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Code resent.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sending...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verifying...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A 6-digit code was sent to %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>expired</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainTabBar</name>
    <message>
        <source>New Session</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Tab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pop out to floating window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show floating window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pop out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Launch in default browser</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pop out as Tessaravine window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pop out group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop Recording</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Recording</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Time Tracking Panel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Collapse Time Tracking Panel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide Time Tracking Panel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 tab(s) with active media</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fill password (LastPass)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fill password (LastPass)
Right-click to search the vault</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tab Groups</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reasoning effort for the session (claude --effort)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skip perms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pass --dangerously-skip-permissions to claude — new sessions won&apos;t ask before running tools. Use at your own risk.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>More tabs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Capture to Project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Claude Assistant</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Email Assistant — Claude triages your inbox</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fill password (Bitwarden)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password Vaults</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Project Time Tracker</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>D</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>H</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>M</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start/Stop Recording</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time Tracking Panel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Active media</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open in default browser</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name this group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit group...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close group</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ManageProjectsDialog</name>
    <message>
        <source>Manage Projects</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uncheck a project to hide it from the panel.
Hidden projects keep all their data.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NavBar</name>
    <message>
        <source>Enter URL or search...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add bookmark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Install This Extension</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installing...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OnboardingTourOverlay</name>
    <message>
        <source>%1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Got it!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skip Tour</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PasswordManagerService</name>
    <message>
        <source>LastPass CLI not found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid email or master password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No pending 2FA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network error. Please check your internet connection.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bitwarden CLI not found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid email or password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No pending device verification</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid master password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No pending login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid verification code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to start LastPass CLI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login timed out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Email not found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login failed: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown Bitwarden status: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProfileDialog</name>
    <message>
        <source>Create Profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create New Profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Profile (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Profile Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter name...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Email</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>you@example.com</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gmail (Google)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Outlook (Microsoft)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yahoo Mail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>iCloud Mail (Apple)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other webmail provider</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Webmail URL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>https://mail.example.com</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Used by %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click to change avatar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click to upload an avatar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>App Order</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detecting email provider...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not detect provider — please select:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detected: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to delete this profile?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose Avatar Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Images (*.png *.jpg *.jpeg *.gif *.bmp *.webp)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The selected file could not be read as an image.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProfileSidebar</name>
    <message>
        <source>Remove from sidebar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Application</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete &quot;%1&quot;?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This will remove the profile and all its apps. Your Google account data will not be affected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reload</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open as Browser Tab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rename</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit URL…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unpin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pin current page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add current page as App</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rename App</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter new name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit App URL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>App URL:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove App</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove %1 from this profile?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This will not affect your data in the app.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>beta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>+ Add Profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Collapse sidebar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expand sidebar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tidewrangler</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relay connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relay disconnected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open in browser tab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add app</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProjectWindow</name>
    <message>
        <source>Paste captured material here — it lands in this project&apos;s inbox.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add to Inbox</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ask Claude about this project...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inbox</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Documents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sheets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Diagrams</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Claude CLI not found. Install Claude Code to chat in this project.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Claude error (exit %1): %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Claude returned an empty response. Try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Claude Code could not be started.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ScreenPicker</name>
    <message>
        <source>Screen Sharing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Share your screen?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The page asks to see what is on your screen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Share</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1
%2 × %3 at %4, %5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No display found</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsDialog</name>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time Tracking</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log in to sync your profiles, apps, and settings across devices.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log in / Register</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log Out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to log out?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browser Profiles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>+ Create Profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete profile &quot;%1&quot;?

This will remove all tabs and apps for this profile.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dark mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show bookmark bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shatter transition effect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Colored profile outline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Tidewrangler in sidebar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Menu size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Small</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Large</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New tab page URL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time Tracking Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Track time spent in apps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When enabled, Tessaravine records which apps, tabs, and games you use and for how long.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mark as idle after</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> minutes of inactivity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t idle while media is playing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keeps tracking active when a video or audio is playing (e.g. YouTube, Spotify).</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tessaravine</name>
    <message>
        <source>Create New Tab Group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unnamed group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bitwarden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bitwarden CLI not found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your Bitwarden vault is locked.

Would you like to unlock it now?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No active browser to fill credentials.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Navigate to a login page first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Syncing with Bitwarden...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Searching for passwords...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No saved passwords found for %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not retrieve credentials.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time Tracking</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Projects</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pinned to: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add as App</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>App name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add to new group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add to existing group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove from group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sign In to Claude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time data exported to:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not export time data. Make sure you&apos;re logged in and have an internet connection.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time Check-In</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you still working on &quot;%1&quot;?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click Yes to continue tracking, or No to stop the timer.
Auto-stops in %1 seconds if no response.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Project...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Project name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(untitled)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back (Esc)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LastPass</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LastPass CLI not found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your LastPass session has expired.

Would you like to log in again?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Navigate to a website first to fill passwords.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Syncing with LastPass...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Logging out...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid URL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not extract extension ID from URL.

Please navigate to an extension&apos;s detail page.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extensions Not Supported</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extensions cannot be installed in this version of Tessaravine: its web engine does not load them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose folder Android can browse / start sessions inside</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Project Directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rename Session</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Session name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit Tessaravine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Agent sessions are still running. Quit and stop them?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect Email Account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tessaravine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Welcome to Tessaravine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gather your web apps by profile. Each profile keeps its own sign-ins.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create Profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log in / Register</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Tessaravine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Tessaravine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Logged in as %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TimeTrackingDialog</name>
    <message>
        <source>Time Project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create Time Project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Project name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Optional description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Global</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>App</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scope:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Profile:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>App:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> hrs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check-in:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Time Tracking Project</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TimeTrackingPanel</name>
    <message>
        <source>Global</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>App</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time Tracking</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manage projects</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Projects</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Usage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>+ New Project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Today</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View History</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1m %2s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1h %2m %3s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No projects yet.
Click &apos;+ New Project&apos; to start tracking.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add manual time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide from panel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide history</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show history</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No time entries yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This Week</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Earlier (view history)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No usage data for %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>today</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> active</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VantrelReporter</name>
    <message>
        <source>%1 limit reached</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 approaching limit (%2%)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
