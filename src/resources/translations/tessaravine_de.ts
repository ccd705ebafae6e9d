<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About Tessaravine</source>
        <translation>Über Tessaravine</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Multi-profile browser</source>
        <translation>Browser für mehrere Profile</translation>
    </message>
    <message>
        <source>© Ostrevane. All rights reserved.</source>
        <translation>© Ostrevane. Alle Rechte vorbehalten.</translation>
    </message>
    <message>
        <source>Terms &amp;&amp; Conditions</source>
        <translation>Geschäfts- &amp;&amp; Nutzungsbedingungen</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>Datenschutzerklärung</translation>
    </message>
</context>
<context>
    <name>AccountManager</name>
    <message>
        <source>Could not send verification code. Check your connection.</source>
        <translation>Der Bestätigungscode konnte nicht gesendet werden. Prüfen Sie Ihre Verbindung.</translation>
    </message>
    <message>
        <source>Verification failed. Check your connection.</source>
        <translation>Die Bestätigung ist fehlgeschlagen. Prüfen Sie Ihre Verbindung.</translation>
    </message>
    <message>
        <source>Please wait before requesting another code.</source>
        <translation>Bitte warten Sie, bevor Sie einen weiteren Code anfordern.</translation>
    </message>
    <message>
        <source>Code expired. Please request a new one.</source>
        <extracomment>Must hold the login dialog&apos;s word for &quot;expired&quot; (context LoginDialog), which sends the person back to ask for a new code.</extracomment>
        <translation>Der Code ist abgelaufen. Bitte fordern Sie einen neuen an.</translation>
    </message>
    <message>
        <source>Incorrect code. Please try again.</source>
        <translation>Falscher Code. Bitte versuchen Sie es erneut.</translation>
    </message>
</context>
<context>
    <name>AccountPart</name>
    <message>
        <source>Login Failed</source>
        <translation>Anmeldung fehlgeschlagen</translation>
    </message>
    <message>
        <source>Logging out...</source>
        <translation>Abmeldung läuft...</translation>
    </message>
    <message>
        <source>No system keyring is running: you will need to sign in again after a restart</source>
        <translation>Es läuft kein Schlüsselbund des Systems: Nach einem Neustart müssen Sie sich erneut anmelden</translation>
    </message>
</context>
<context>
    <name>AddAppDialog</name>
    <message>
        <source>GOOGLE APPS</source>
        <translation>GOOGLE-APPS</translation>
    </message>
    <message>
        <source>MICROSOFT APPS</source>
        <translation>MICROSOFT-APPS</translation>
    </message>
    <message>
        <source>YAHOO APPS</source>
        <translation>YAHOO-APPS</translation>
    </message>
    <message>
        <source>APPLE APPS</source>
        <translation>APPLE-APPS</translation>
    </message>
    <message>
        <source>POPULAR APPS</source>
        <translation>BELIEBTE APPS</translation>
    </message>
    <message>
        <source>Add App</source>
        <translation>App hinzufügen</translation>
    </message>
    <message>
        <source>Search apps...</source>
        <translation>Apps suchen...</translation>
    </message>
    <message>
        <source>YOUR APPS</source>
        <translation>IHRE APPS</translation>
    </message>
    <message>
        <source>ADD CUSTOM APP</source>
        <translation>EIGENE APP HINZUFÜGEN</translation>
    </message>
    <message>
        <source>App name</source>
        <translation>App-Name</translation>
    </message>
    <message>
        <source>https://...</source>
        <translation>https://...</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>AddTimeDialog</name>
    <message>
        <source>Add Time</source>
        <translation>Zeit hinzufügen</translation>
    </message>
    <message>
        <source>Add time to &quot;%1&quot;</source>
        <extracomment>%1 is the time-tracking project&apos;s name</extracomment>
        <translation>Zeit zu „%1“ hinzufügen</translation>
    </message>
    <message>
        <source> hrs</source>
        <translation> Std.</translation>
    </message>
    <message>
        <source> min</source>
        <translation> Min.</translation>
    </message>
    <message>
        <source>Optional note</source>
        <translation>Notiz (optional)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
</context>
<context>
    <name>AssistantPanel</name>
    <message>
        <source>Email Assistant</source>
        <translation>E-Mail-Assistent</translation>
    </message>
    <message>
        <source>Collapse panel</source>
        <translation>Bereich einklappen</translation>
    </message>
    <message>
        <source>Connect Gmail</source>
        <translation>Gmail verbinden</translation>
    </message>
    <message>
        <source>Check Email</source>
        <translation>E-Mails abrufen</translation>
    </message>
    <message>
        <source>Checking...</source>
        <translation>Wird abgerufen...</translation>
    </message>
    <message>
        <source>Analyzing your inbox...</source>
        <translation>Ihr Posteingang wird analysiert...</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Trennen</translation>
    </message>
    <message>
        <source>No accounts connected</source>
        <translation>Keine Konten verbunden</translation>
    </message>
    <message>
        <source>No digest available</source>
        <translation>Keine Zusammenfassung verfügbar</translation>
    </message>
    <message numerus="yes">
        <source>%n urgent</source>
        <translation>
            <numerusform>%n dringend</numerusform>
            <numerusform>%n dringend</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n need reply</source>
        <translation>
            <numerusform>%n wartet auf Antwort</numerusform>
            <numerusform>%n warten auf Antwort</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>AssistantPart</name>
    <message>
        <source>Connect Email Account</source>
        <translation>E-Mail-Konto verbinden</translation>
    </message>
</context>
<context>
    <name>BitwardenLoginDialog</name>
    <message>
        <source>🔒  Your credentials are sent directly to Bitwarden servers using the official Bitwarden CLI. Tessaravine does not store or have access to your master password.</source>
        <translation>🔒  Ihre Anmeldedaten werden über die offizielle Bitwarden-CLI direkt an die Server von Bitwarden gesendet. Tessaravine speichert Ihr Master-Passwort nicht und hat keinen Zugriff darauf.</translation>
    </message>
    <message>
        <source>Bitwarden Setup</source>
        <translation>Bitwarden einrichten</translation>
    </message>
    <message>
        <source>Bitwarden CLI not found</source>
        <translation>Bitwarden-CLI nicht gefunden</translation>
    </message>
    <message>
        <source>The Bitwarden CLI could not be found.

Please install it using:
  npm install -g @bitwarden/cli

Or download from:
  %1</source>
        <translation>Die Bitwarden-CLI wurde nicht gefunden.

Installieren Sie sie mit:
  npm install -g @bitwarden/cli

Oder laden Sie sie herunter von:
  %1</translation>
    </message>
    <message>
        <source>Bitwarden</source>
        <translation>Bitwarden</translation>
    </message>
    <message>
        <source>Email Address</source>
        <translation>E-Mail-Adresse</translation>
    </message>
    <message>
        <source>you@example.com</source>
        <translation>name@example.com</translation>
    </message>
    <message>
        <source>Master Password</source>
        <translation>Master-Passwort</translation>
    </message>
    <message>
        <source>Log In</source>
        <translation>Anmelden</translation>
    </message>
    <message>
        <source>Enter your master password to unlock:</source>
        <translation>Geben Sie Ihr Master-Passwort zum Entsperren ein:</translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation>Entsperren</translation>
    </message>
    <message>
        <source>✓ Vault is unlocked</source>
        <translation>✓ Tresor ist entsperrt</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Checking vault status...</source>
        <translation>Tresorstatus wird geprüft...</translation>
    </message>
    <message>
        <source>Please enter email and password</source>
        <translation>Bitte geben Sie E-Mail-Adresse und Passwort ein</translation>
    </message>
    <message>
        <source>Logging in...</source>
        <translation>Anmeldung läuft...</translation>
    </message>
    <message>
        <source>Authenticating...</source>
        <translation>Authentifizierung läuft...</translation>
    </message>
    <message>
        <source>Please enter your master password</source>
        <translation>Bitte geben Sie Ihr Master-Passwort ein</translation>
    </message>
    <message>
        <source>Unlocking...</source>
        <translation>Wird entsperrt...</translation>
    </message>
    <message>
        <source>Unlocking vault...</source>
        <translation>Tresor wird entsperrt...</translation>
    </message>
    <message>
        <source>Login Successful!</source>
        <translation>Anmeldung erfolgreich!</translation>
    </message>
    <message>
        <source>Your Bitwarden account is now connected.

Click the password button in the toolbar to fill credentials.</source>
        <translation>Ihr Bitwarden-Konto ist jetzt verbunden.

Klicken Sie in der Symbolleiste auf die Passwort-Schaltfläche, um Anmeldedaten auszufüllen.</translation>
    </message>
    <message>
        <source>Vault Unlocked!</source>
        <translation>Tresor entsperrt!</translation>
    </message>
    <message>
        <source>Your Bitwarden vault is now accessible.</source>
        <translation>Ihr Bitwarden-Tresor ist jetzt zugänglich.</translation>
    </message>
    <message>
        <source>Two-factor authentication required</source>
        <translation>Zwei-Faktor-Authentifizierung erforderlich</translation>
    </message>
    <message>
        <source>Two-Factor Authentication</source>
        <translation>Zwei-Faktor-Authentifizierung</translation>
    </message>
    <message>
        <source>Enter your two-factor authentication code:</source>
        <translation>Geben Sie Ihren Code für die Zwei-Faktor-Authentifizierung ein:</translation>
    </message>
    <message>
        <source>Verify</source>
        <translation>Bestätigen</translation>
    </message>
    <message>
        <source>Device Verification</source>
        <translation>Geräteverifizierung</translation>
    </message>
    <message>
        <source>Bitwarden sent a verification code to your email.
Check your email in Tessaravine and enter the code below:</source>
        <translation>Bitwarden hat einen Bestätigungscode an Ihre E-Mail-Adresse gesendet.
Öffnen Sie Ihre E-Mails in Tessaravine und geben Sie den Code unten ein:</translation>
    </message>
    <message>
        <source>Enter verification code</source>
        <translation>Bestätigungscode eingeben</translation>
    </message>
    <message>
        <source>Device verification cancelled</source>
        <translation>Geräteverifizierung abgebrochen</translation>
    </message>
</context>
<context>
    <name>BookmarkBar</name>
    <message>
        <source>Sync from Chrome (%1)
Edit profile to change Chrome account</source>
        <extracomment>%1 is the name of the linked Chrome profile folder, such as &quot;Default&quot;</extracomment>
        <translation>Von Chrome synchronisieren (%1)
Chrome-Konto in den Profileinstellungen ändern</translation>
    </message>
    <message>
        <source>Tab Groups</source>
        <translation>Tabgruppen</translation>
    </message>
    <message>
        <source>Create New Tab Group</source>
        <translation>Neue Tabgruppe erstellen</translation>
    </message>
    <message>
        <source>Unnamed group</source>
        <translation>Unbenannte Gruppe</translation>
    </message>
    <message>
        <source>(empty)</source>
        <translation>(leer)</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Open in New Tab</source>
        <translation>In neuem Tab öffnen</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Sync from Chrome</source>
        <translation>Von Chrome synchronisieren</translation>
    </message>
    <message>
        <source>Replace this profile&apos;s bookmarks with those of Chrome profile %1?</source>
        <translation>Die Lesezeichen dieses Profils durch die des Chrome-Profils %1 ersetzen?</translation>
    </message>
    <message numerus="yes">
        <source>%n more bookmarks</source>
        <translation>
            <numerusform>%n weiteres Lesezeichen</numerusform>
            <numerusform>%n weitere Lesezeichen</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>BookmarkDialog</name>
    <message>
        <source>Add Bookmark</source>
        <translation>Lesezeichen hinzufügen</translation>
    </message>
    <message>
        <source>Edit Folder</source>
        <translation>Ordner bearbeiten</translation>
    </message>
    <message>
        <source>Edit Bookmark</source>
        <translation>Lesezeichen bearbeiten</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>URL:</source>
        <translation>URL:</translation>
    </message>
    <message>
        <source>Folder:</source>
        <translation>Ordner:</translation>
    </message>
    <message>
        <source>Bookmark Bar</source>
        <translation>Lesezeichenleiste</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Select &quot;%1&quot;</source>
        <translation>„%1“ auswählen</translation>
    </message>
</context>
<context>
    <name>BridgePart</name>
    <message>
        <source>Tidewrangler is still reading its settings. Try again in a moment.</source>
        <translation>Tidewrangler liest noch seine Einstellungen. Versuchen Sie es gleich noch einmal.</translation>
    </message>
    <message>
        <source>Tidewrangler is not set up yet: a session runs through your relay. Enter the relay&apos;s WebSocket URL under Settings, press Save, then start the session again.</source>
        <translation>Tidewrangler ist noch nicht eingerichtet: Eine Sitzung läuft über Ihr Relay. Geben Sie unter „Settings“ die WebSocket-URL des Relays ein, klicken Sie auf „Save“ und starten Sie die Sitzung dann erneut.</translation>
    </message>
    <message>
        <source>Choose folder Android can browse / start sessions inside</source>
        <translation>Ordner wählen, den Android durchsuchen und in dem es Sitzungen starten kann</translation>
    </message>
    <message>
        <source>Select Project Directory</source>
        <translation>Projektverzeichnis auswählen</translation>
    </message>
    <message>
        <source>Rename Session</source>
        <translation>Sitzung umbenennen</translation>
    </message>
    <message>
        <source>Session name:</source>
        <translation>Sitzungsname:</translation>
    </message>
    <message>
        <source>Quit Tessaravine</source>
        <translation>Tessaravine beenden</translation>
    </message>
    <message>
        <source>Agent sessions are still running. Quit and stop them?</source>
        <translation>Es laufen noch Agent-Sitzungen. Beenden und die Sitzungen stoppen?</translation>
    </message>
</context>
<context>
    <name>BrowserWidget</name>
    <message>
        <source>Fill with LastPass</source>
        <translation>Mit LastPass ausfüllen</translation>
    </message>
    <message>
        <source>Fill with Bitwarden</source>
        <translation>Mit Bitwarden ausfüllen</translation>
    </message>
    <message>
        <source>Allow %1 to use your microphone?</source>
        <translation>Darf %1 Ihr Mikrofon verwenden?</translation>
    </message>
    <message>
        <source>Allow %1 to use your camera?</source>
        <translation>Darf %1 Ihre Kamera verwenden?</translation>
    </message>
    <message>
        <source>Allow %1 to use your camera and microphone?</source>
        <translation>Darf %1 Ihre Kamera und Ihr Mikrofon verwenden?</translation>
    </message>
    <message>
        <source>Allow %1 to show notifications?</source>
        <translation>Darf %1 Benachrichtigungen anzeigen?</translation>
    </message>
    <message>
        <source>Allow %1 to know your location?</source>
        <translation>Darf %1 Ihren Standort abrufen?</translation>
    </message>
    <message>
        <source>Permission Request</source>
        <translation>Berechtigungsanfrage</translation>
    </message>
</context>
<context>
    <name>CalendarService</name>
    <message>
        <source>Failed to get calendar token for %1</source>
        <translation>Kalender-Token für %1 konnte nicht abgerufen werden</translation>
    </message>
    <message>
        <source>Empty access token for %1</source>
        <translation>Leeres Zugriffstoken für %1</translation>
    </message>
    <message>
        <source>Calendar access denied for %1 — reconnect the account.</source>
        <translation>Kalenderzugriff für %1 verweigert – verbinden Sie das Konto erneut.</translation>
    </message>
    <message>
        <source>Failed to fetch calendar for %1</source>
        <translation>Kalender für %1 konnte nicht abgerufen werden</translation>
    </message>
    <message>
        <source>Failed to get token for %1: %2</source>
        <translation>Token für %1 konnte nicht abgerufen werden: %2</translation>
    </message>
    <message>
        <source>Calendar event creation failed (HTTP %1) for %2: %3</source>
        <translation>Termin konnte nicht erstellt werden (HTTP %1) für %2: %3</translation>
    </message>
    <message>
        <source>Calendar write access denied for %1 — the account may need to be reconnected to grant calendar write permission.</source>
        <translation>Schreibzugriff auf den Kalender für %1 verweigert – möglicherweise muss das Konto erneut verbunden werden, um Schreibrechte für den Kalender zu erteilen.</translation>
    </message>
    <message>
        <source>Update failed: empty event id</source>
        <translation>Aktualisierung fehlgeschlagen: leere Termin-ID</translation>
    </message>
    <message>
        <source>Token error: </source>
        <translation>Token-Fehler: </translation>
    </message>
    <message>
        <source>Empty access token</source>
        <translation>Leeres Zugriffstoken</translation>
    </message>
    <message>
        <source>Update failed: </source>
        <translation>Aktualisierung fehlgeschlagen: </translation>
    </message>
    <message>
        <source>Delete failed: empty event id</source>
        <translation>Löschen fehlgeschlagen: leere Termin-ID</translation>
    </message>
    <message>
        <source>Delete failed: </source>
        <translation>Löschen fehlgeschlagen: </translation>
    </message>
</context>
<context>
    <name>ChatPart</name>
    <message>
        <source>no invitees</source>
        <translation>keine Eingeladenen</translation>
    </message>
    <message>
        <source>invitees: %1</source>
        <translation>Eingeladene: %1</translation>
    </message>
    <message>
        <source>%1 (not among the upcoming events)</source>
        <translation>%1 (nicht unter den anstehenden Terminen)</translation>
    </message>
    <message>
        <source>&quot;%1&quot;, %2, %3</source>
        <translation>„%1“, %2, %3</translation>
    </message>
    <message>
        <source>Move to the trash: &quot;%1&quot; from %2 (%3)</source>
        <translation>In den Papierkorb verschieben: „%1“ von %2 (%3)</translation>
    </message>
    <message>
        <source>Add the contact %1 &lt;%2&gt; (%3)</source>
        <translation>Kontakt %1 &lt;%2&gt; hinzufügen (%3)</translation>
    </message>
    <message>
        <source>Create the event &quot;%1&quot;, %2, %3 (%4)</source>
        <translation>Termin „%1“ erstellen, %2, %3 (%4)</translation>
    </message>
    <message>
        <source>title &quot;%1&quot;</source>
        <translation>Titel „%1“</translation>
    </message>
    <message>
        <source>time %1</source>
        <translation>Zeit %1</translation>
    </message>
    <message>
        <source>Change the event %1 to %2 (%3)</source>
        <translation>Termin %1 ändern: %2 (%3)</translation>
    </message>
    <message>
        <source>nothing new</source>
        <translation>nichts Neues</translation>
    </message>
    <message>
        <source>Delete the event %1 (%2)</source>
        <translation>Termin %1 löschen (%2)</translation>
    </message>
    <message>
        <source>Allow these actions?</source>
        <translation>Diese Aktionen zulassen?</translation>
    </message>
    <message>
        <source>Allow</source>
        <translation>Zulassen</translation>
    </message>
    <message>
        <source>Don&apos;t Allow</source>
        <translation>Nicht zulassen</translation>
    </message>
</context>
<context>
    <name>ContactsService</name>
    <message>
        <source>No access token available</source>
        <translation>Kein Zugriffstoken verfügbar</translation>
    </message>
    <message>
        <source>Failed to create contact (HTTP %1): %2</source>
        <translation>Kontakt konnte nicht erstellt werden (HTTP %1): %2</translation>
    </message>
</context>
<context>
    <name>EditTabGroupDialog</name>
    <message>
        <source>Edit Tab Group</source>
        <translation>Tabgruppe bearbeiten</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Group name</source>
        <translation>Gruppenname</translation>
    </message>
    <message>
        <source>Color:</source>
        <translation>Farbe:</translation>
    </message>
    <message>
        <source>Tabs:</source>
        <translation>Tabs:</translation>
    </message>
    <message>
        <source>+ Add Tab</source>
        <translation>+ Tab hinzufügen</translation>
    </message>
    <message>
        <source>Delete Group</source>
        <translation>Gruppe löschen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Add Tab</source>
        <translation>Tab hinzufügen</translation>
    </message>
    <message>
        <source>Name (optional):</source>
        <translation>Name (optional):</translation>
    </message>
    <message>
        <source>Tab name</source>
        <translation>Tab-Name</translation>
    </message>
    <message>
        <source>URL:</source>
        <translation>URL:</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Delete Tab Group</source>
        <translation>Tabgruppe löschen</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this group?
All tabs in the group will be closed.</source>
        <translation>Möchten Sie diese Gruppe wirklich löschen?
Alle Tabs der Gruppe werden geschlossen.</translation>
    </message>
    <message>
        <source>Enter a web address, such as example.org.</source>
        <translation>Geben Sie eine Webadresse ein, etwa example.org.</translation>
    </message>
</context>
<context>
    <name>EngineView</name>
    <message>
        <source>Open Link in New Tab</source>
        <translation>Link in neuem Tab öffnen</translation>
    </message>
</context>
<context>
    <name>ExtensionsDialog</name>
    <message>
        <source>Password Vaults</source>
        <translation>Passworttresore</translation>
    </message>
    <message>
        <source>Connect to your password manager to auto-fill credentials</source>
        <translation>Verbinden Sie Ihren Passwortmanager, um Anmeldedaten automatisch auszufüllen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Password Managers</source>
        <translation>Passwortmanager</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Verbunden</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Trennen</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Anmelden</translation>
    </message>
    <message>
        <source>No extensions installed for this profile.

Click &apos;Browse Web Store&apos; to find extensions.</source>
        <translation>Für dieses Profil sind keine Erweiterungen installiert.

Klicken Sie auf „Web Store durchsuchen“, um Erweiterungen zu finden.</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Open %1</source>
        <extracomment>%1 is the extension&apos;s name</extracomment>
        <translation>%1 öffnen</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Open Vault / Sign In</source>
        <translation>Tresor öffnen / Anmelden</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Extension ID: %1

Note: Extensions in Tessaravine are experimental.
Some features may not work as expected.</source>
        <translation>Erweiterungs-ID: %1

Hinweis: Erweiterungen sind in Tessaravine experimentell.
Einige Funktionen arbeiten möglicherweise nicht wie erwartet.</translation>
    </message>
    <message>
        <source>

Use &apos;Open Vault&apos; to sign in or access settings.</source>
        <translation>

Mit „Tresor öffnen“ können Sie sich anmelden oder die Einstellungen aufrufen.</translation>
    </message>
    <message>
        <source>Remove Extension</source>
        <translation>Erweiterung entfernen</translation>
    </message>
    <message>
        <source>Are you sure you want to remove this extension?</source>
        <translation>Möchten Sie diese Erweiterung wirklich entfernen?</translation>
    </message>
    <message>
        <source>Browse Web Store</source>
        <translation>Web Store durchsuchen</translation>
    </message>
    <message>
        <source>Find extensions in Chrome Web Store</source>
        <translation>Erweiterungen im Chrome Web Store suchen</translation>
    </message>
</context>
<context>
    <name>ExtensionsPart</name>
    <message>
        <source>Invalid URL</source>
        <translation>Ungültige URL</translation>
    </message>
    <message>
        <source>Could not extract extension ID from URL.

Please navigate to an extension&apos;s detail page.</source>
        <translation>Die Erweiterungs-ID konnte nicht aus der URL ermittelt werden.

Bitte öffnen Sie die Detailseite einer Erweiterung.</translation>
    </message>
    <message>
        <source>Extensions Not Supported</source>
        <translation>Erweiterungen nicht unterstützt</translation>
    </message>
    <message>
        <source>Extensions cannot be installed in this version of Tessaravine: its web engine does not load them.</source>
        <translation>In dieser Version von Tessaravine können keine Erweiterungen installiert werden: ihre Web-Engine lädt sie nicht.</translation>
    </message>
</context>
<context>
    <name>FindBar</name>
    <message>
        <source>Find in page</source>
        <translation>Auf Seite suchen</translation>
    </message>
    <message>
        <source>↑</source>
        <translation>↑</translation>
    </message>
    <message>
        <source>Previous match</source>
        <translation>Vorheriger Treffer</translation>
    </message>
    <message>
        <source>↓</source>
        <translation>↓</translation>
    </message>
    <message>
        <source>Next match</source>
        <translation>Nächster Treffer</translation>
    </message>
    <message>
        <source>✕</source>
        <translation>✕</translation>
    </message>
    <message>
        <source>Close find bar</source>
        <translation>Suchleiste schließen</translation>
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
        <translation>Tabgruppe</translation>
    </message>
</context>
<context>
    <name>GamePart</name>
    <message>
        <source>Back (Esc)</source>
        <translation>Zurück (Esc)</translation>
    </message>
</context>
<context>
    <name>GroupsPart</name>
    <message>
        <source>Create New Tab Group</source>
        <translation>Neue Tabgruppe erstellen</translation>
    </message>
    <message>
        <source>Unnamed group</source>
        <translation>Unbenannte Gruppe</translation>
    </message>
</context>
<context>
    <name>LastPassLoginDialog</name>
    <message>
        <source>LastPass Setup</source>
        <translation>LastPass einrichten</translation>
    </message>
    <message>
        <source>LastPass CLI not found</source>
        <translation>LastPass-CLI nicht gefunden</translation>
    </message>
    <message>
        <source>The LastPass CLI could not be found.

Please install it using:
  sudo apt install lastpass-cli

Or download from:
  %1</source>
        <translation>Die LastPass-CLI wurde nicht gefunden.

Installieren Sie sie mit:
  sudo apt install lastpass-cli

Oder laden Sie sie herunter von:
  %1</translation>
    </message>
    <message>
        <source>LastPass</source>
        <translation>LastPass</translation>
    </message>
    <message>
        <source>Sign in to your account</source>
        <translation>Bei Ihrem Konto anmelden</translation>
    </message>
    <message>
        <source>Email Address</source>
        <translation>E-Mail-Adresse</translation>
    </message>
    <message>
        <source>Enter your email</source>
        <translation>E-Mail-Adresse eingeben</translation>
    </message>
    <message>
        <source>Master Password</source>
        <translation>Master-Passwort</translation>
    </message>
    <message>
        <source>Enter your master password</source>
        <translation>Master-Passwort eingeben</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Anzeigen</translation>
    </message>
    <message>
        <source>🔒  Your credentials are sent directly to LastPass servers using the official LastPass CLI. Tessaravine does not store or have access to your master password.</source>
        <translation>🔒  Ihre Anmeldedaten werden über die offizielle LastPass-CLI direkt an die Server von LastPass gesendet. Tessaravine speichert Ihr Master-Passwort nicht und hat keinen Zugriff darauf.</translation>
    </message>
    <message>
        <source>Log In</source>
        <translation>Anmelden</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Ausblenden</translation>
    </message>
    <message>
        <source>Please enter your email and master password.</source>
        <translation>Bitte geben Sie Ihre E-Mail-Adresse und Ihr Master-Passwort ein.</translation>
    </message>
    <message>
        <source>Signing in...</source>
        <translation>Anmeldung läuft...</translation>
    </message>
    <message>
        <source>Authenticating...</source>
        <translation>Authentifizierung läuft...</translation>
    </message>
    <message>
        <source>Successfully signed in!</source>
        <translation>Erfolgreich angemeldet!</translation>
    </message>
    <message>
        <source>Your LastPass account is now connected to Tessaravine.

Your device has been marked as trusted, so you won&apos;t need to approve again for 30 days.</source>
        <translation>Ihr LastPass-Konto ist jetzt mit Tessaravine verbunden.

Ihr Gerät wurde als vertrauenswürdig markiert, sodass Sie 30 Tage lang nicht erneut genehmigen müssen.</translation>
    </message>
    <message>
        <source>Two-Factor Authentication</source>
        <translation>Zwei-Faktor-Authentifizierung</translation>
    </message>
    <message>
        <source>Enter your 6-digit authentication code:</source>
        <translation>Geben Sie Ihren 6-stelligen Authentifizierungscode ein:</translation>
    </message>
    <message>
        <source>Two-factor authentication cancelled</source>
        <translation>Zwei-Faktor-Authentifizierung abgebrochen</translation>
    </message>
    <message>
        <source>📱 Approve on Phone</source>
        <translation>📱 Auf dem Telefon genehmigen</translation>
    </message>
    <message>
        <source>Check your LastPass Authenticator app!</source>
        <translation>Sehen Sie in Ihrer LastPass Authenticator-App nach!</translation>
    </message>
    <message>
        <source>A push notification has been sent to your phone.

Open the LastPass Authenticator app and tap &quot;Approve&quot; to complete sign-in.

This dialog will close automatically when approved.</source>
        <translation>Eine Push-Benachrichtigung wurde an Ihr Telefon gesendet.

Öffnen Sie die LastPass Authenticator-App und tippen Sie auf „Genehmigen“, um die Anmeldung abzuschließen.

Dieses Fenster schließt sich nach der Genehmigung automatisch.</translation>
    </message>
    <message>
        <source>Login cancelled</source>
        <translation>Anmeldung abgebrochen</translation>
    </message>
</context>
<context>
    <name>LoginDialog</name>
    <message>
        <source>Log in to Tessaravine</source>
        <translation>Bei Tessaravine anmelden</translation>
    </message>
    <message>
        <source>Log in or Register</source>
        <translation>Anmelden oder registrieren</translation>
    </message>
    <message>
        <source>We&apos;ll send a verification code to your email.</source>
        <translation>Wir senden Ihnen einen Bestätigungscode per E-Mail.</translation>
    </message>
    <message>
        <source>Enter your email address</source>
        <translation>E-Mail-Adresse eingeben</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Enter Verification Code</source>
        <translation>Bestätigungscode eingeben</translation>
    </message>
    <message>
        <source>6-digit code</source>
        <translation>6-stelliger Code</translation>
    </message>
    <message>
        <source>Verify</source>
        <translation>Bestätigen</translation>
    </message>
    <message>
        <source>Resend code</source>
        <translation>Code erneut senden</translation>
    </message>
    <message>
        <source>Please enter a valid email address.</source>
        <translation>Bitte geben Sie eine gültige E-Mail-Adresse ein.</translation>
    </message>
    <message>
        <source>Code resent.</source>
        <translation>Code erneut gesendet.</translation>
    </message>
    <message>
        <source>Sending...</source>
        <translation>Wird gesendet...</translation>
    </message>
    <message>
        <source>Verifying...</source>
        <translation>Wird geprüft...</translation>
    </message>
    <message>
        <source>A 6-digit code was sent to %1</source>
        <translation>Ein 6-stelliger Code wurde an %1 gesendet</translation>
    </message>
    <message>
        <source>expired</source>
        <extracomment>Looked for inside the server&apos;s message &quot;Code expired. Please request a new one.&quot; (context AccountManager): use the very word of that translation.</extracomment>
        <translation>abgelaufen</translation>
    </message>
</context>
<context>
    <name>MainTabBar</name>
    <message>
        <source>New Session</source>
        <translation>Neue Sitzung</translation>
    </message>
    <message>
        <source>New Tab</source>
        <translation>Neuer Tab</translation>
    </message>
    <message>
        <source>Pop out to floating window</source>
        <translation>In schwebendes Fenster abdocken</translation>
    </message>
    <message>
        <source>Show floating window</source>
        <translation>Schwebendes Fenster anzeigen</translation>
    </message>
    <message>
        <source>Pop out</source>
        <translation>Abdocken</translation>
    </message>
    <message>
        <source>Launch in default browser</source>
        <translation>Im Standardbrowser starten</translation>
    </message>
    <message>
        <source>Pop out as Tessaravine window</source>
        <translation>Als Tessaravine-Fenster abdocken</translation>
    </message>
    <message>
        <source>Pop out group</source>
        <translation>Gruppe abdocken</translation>
    </message>
    <message>
        <source>Stop Recording</source>
        <translation>Aufzeichnung beenden</translation>
    </message>
    <message>
        <source>Start Recording</source>
        <translation>Aufzeichnung starten</translation>
    </message>
    <message>
        <source>Show Time Tracking Panel</source>
        <translation>Zeiterfassungsbereich anzeigen</translation>
    </message>
    <message>
        <source>Collapse Time Tracking Panel</source>
        <translation>Zeiterfassungsbereich einklappen</translation>
    </message>
    <message>
        <source>Hide Time Tracking Panel</source>
        <translation>Zeiterfassungsbereich ausblenden</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Ohne Titel</translation>
    </message>
    <message>
        <source>Fill password (LastPass)</source>
        <translation>Passwort ausfüllen (LastPass)</translation>
    </message>
    <message>
        <source>Fill password (LastPass)
Right-click to search the vault</source>
        <translation>Passwort ausfüllen (LastPass)
Rechtsklick, um den Tresor zu durchsuchen</translation>
    </message>
    <message>
        <source>Tab Groups</source>
        <translation>Tabgruppen</translation>
    </message>
    <message>
        <source>Reasoning effort for the session (claude --effort)</source>
        <translation>Denkaufwand für die Sitzung (claude --effort)</translation>
    </message>
    <message>
        <source>Skip perms</source>
        <translation>Ohne Rückfrage</translation>
    </message>
    <message>
        <source>Pass --dangerously-skip-permissions to claude — new sessions won&apos;t ask before running tools. Use at your own risk.</source>
        <translation>Übergibt --dangerously-skip-permissions an claude – neue Sitzungen fragen nicht mehr nach, bevor sie Werkzeuge ausführen. Nutzung auf eigene Gefahr.</translation>
    </message>
    <message>
        <source>More tabs</source>
        <translation>Weitere Tabs</translation>
    </message>
    <message>
        <source>Capture to Project</source>
        <translation>Im Projekt erfassen</translation>
    </message>
    <message>
        <source>Claude Assistant</source>
        <translation>Claude-Assistent</translation>
    </message>
    <message>
        <source>Email Assistant — Claude triages your inbox</source>
        <translation>E-Mail-Assistent – Claude sortiert Ihren Posteingang</translation>
    </message>
    <message>
        <source>Fill password (Bitwarden)</source>
        <translation>Passwort ausfüllen (Bitwarden)</translation>
    </message>
    <message>
        <source>Password Vaults</source>
        <translation>Passworttresore</translation>
    </message>
    <message>
        <source>Project Time Tracker</source>
        <translation>Projekt-Zeiterfassung</translation>
    </message>
    <message>
        <source>D</source>
        <translation>T</translation>
    </message>
    <message>
        <source>H</source>
        <translation>H</translation>
    </message>
    <message>
        <source>M</source>
        <translation>M</translation>
    </message>
    <message>
        <source>S</source>
        <translation>S</translation>
    </message>
    <message>
        <source>Start/Stop Recording</source>
        <translation>Aufzeichnung starten/beenden</translation>
    </message>
    <message>
        <source>Time Tracking Panel</source>
        <translation>Zeiterfassungsbereich</translation>
    </message>
    <message>
        <source>Active media</source>
        <translation>Aktive Medien</translation>
    </message>
    <message>
        <source>Open in default browser</source>
        <translation>Im Standardbrowser öffnen</translation>
    </message>
    <message>
        <source>Name this group</source>
        <translation>Gruppe benennen</translation>
    </message>
    <message>
        <source>Edit group...</source>
        <translation>Gruppe bearbeiten...</translation>
    </message>
    <message>
        <source>Close group</source>
        <translation>Gruppe schließen</translation>
    </message>
    <message numerus="yes">
        <source>%n tab(s) with active media</source>
        <translation>
            <numerusform>%n Tab mit aktiver Medienwiedergabe</numerusform>
            <numerusform>%n Tabs mit aktiver Medienwiedergabe</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ManageProjectsDialog</name>
    <message>
        <source>Manage Projects</source>
        <translation>Projekte verwalten</translation>
    </message>
    <message>
        <source>Uncheck a project to hide it from the panel.
Hidden projects keep all their data.</source>
        <translation>Entfernen Sie das Häkchen bei einem Projekt, um es im Bereich auszublenden.
Ausgeblendete Projekte behalten alle ihre Daten.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>NavBar</name>
    <message>
        <source>Enter URL or search...</source>
        <translation>URL oder Suchbegriff eingeben...</translation>
    </message>
    <message>
        <source>Add bookmark</source>
        <translation>Lesezeichen hinzufügen</translation>
    </message>
    <message>
        <source>Install This Extension</source>
        <translation>Diese Erweiterung installieren</translation>
    </message>
    <message>
        <source>Installing...</source>
        <translation>Wird installiert...</translation>
    </message>
</context>
<context>
    <name>OnboardingTourController</name>
    <message>
        <source>Your profiles live here. Each one is its own browser identity — separate cookies, history, and extensions.</source>
        <translation>Hier befinden sich Ihre Profile. Jedes ist eine eigene Browser-Identität – mit eigenen Cookies, eigenem Verlauf und eigenen Erweiterungen.</translation>
    </message>
    <message>
        <source>Assign apps to each profile. Click to launch them in that profile&apos;s isolated browser.</source>
        <translation>Weisen Sie jedem Profil Apps zu. Ein Klick startet sie im abgeschotteten Browser dieses Profils.</translation>
    </message>
    <message>
        <source>Browser tabs work like you&apos;d expect — but they belong to whichever profile is selected.</source>
        <translation>Browser-Tabs funktionieren wie gewohnt – sie gehören aber zum jeweils ausgewählten Profil.</translation>
    </message>
    <message>
        <source>Your address bar, navigation controls, and bookmark button.</source>
        <translation>Ihre Adressleiste, die Navigationsschaltflächen und die Lesezeichen-Schaltfläche.</translation>
    </message>
    <message>
        <source>Bookmarks sync from your Chrome profiles. Each Tessaravine profile can link to a different Chrome profile.</source>
        <translation>Lesezeichen werden aus Ihren Chrome-Profilen übernommen. Jedes Tessaravine-Profil kann mit einem anderen Chrome-Profil verknüpft werden.</translation>
    </message>
    <message>
        <source>Track time across projects. Hit play to start a timer, and it&apos;ll keep running even when you switch profiles.</source>
        <translation>Erfassen Sie Zeit für Ihre Projekte. Starten Sie einen Timer mit der Aufnahmetaste – er läuft auch weiter, wenn Sie das Profil wechseln.</translation>
    </message>
    <message>
        <source>Manage your projects, view usage history, and export timesheets from this panel.</source>
        <translation>In diesem Bereich verwalten Sie Ihre Projekte, sehen den Nutzungsverlauf ein und exportieren Zeitnachweise.</translation>
    </message>
    <message>
        <source>Your AI assistant. Chat with Claude right inside Tessaravine — it can see your tabs and help you work.</source>
        <translation>Ihr KI-Assistent. Chatten Sie direkt in Tessaravine mit Claude – er sieht Ihre Tabs und hilft Ihnen bei der Arbeit.</translation>
    </message>
</context>
<context>
    <name>OnboardingTourOverlay</name>
    <message>
        <source>%1 of %2</source>
        <extracomment>the tour&apos;s step counter: step %1 of %2 steps</extracomment>
        <translation>%1 von %2</translation>
    </message>
    <message>
        <source>Got it!</source>
        <translation>Verstanden!</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Skip Tour</source>
        <translation>Tour überspringen</translation>
    </message>
</context>
<context>
    <name>PagesPart</name>
    <message>
        <source>No email account is connected. Connect one with “Connect Gmail” in the assistant panel, then check again.</source>
        <translation>Es ist kein E-Mail-Konto verbunden. Verbinden Sie eines mit „Gmail verbinden“ im Assistentenbereich und rufen Sie die E-Mails dann erneut ab.</translation>
    </message>
    <message>
        <source>Check Email</source>
        <translation>E-Mails abrufen</translation>
    </message>
    <message>
        <source>Sign In to Claude</source>
        <translation>Bei Claude anmelden</translation>
    </message>
</context>
<context>
    <name>PasswordManagerService</name>
    <message>
        <source>LastPass CLI not found</source>
        <translation>LastPass-CLI nicht gefunden</translation>
    </message>
    <message>
        <source>Invalid email or master password</source>
        <translation>Ungültige E-Mail-Adresse oder ungültiges Master-Passwort</translation>
    </message>
    <message>
        <source>No pending 2FA</source>
        <translation>Keine ausstehende Zwei-Faktor-Authentifizierung</translation>
    </message>
    <message>
        <source>Login failed</source>
        <translation>Anmeldung fehlgeschlagen</translation>
    </message>
    <message>
        <source>Network error. Please check your internet connection.</source>
        <translation>Netzwerkfehler. Bitte prüfen Sie Ihre Internetverbindung.</translation>
    </message>
    <message>
        <source>Bitwarden CLI not found</source>
        <translation>Bitwarden-CLI nicht gefunden</translation>
    </message>
    <message>
        <source>Invalid email or password</source>
        <translation>Ungültige E-Mail-Adresse oder ungültiges Passwort</translation>
    </message>
    <message>
        <source>No pending device verification</source>
        <translation>Keine ausstehende Geräteverifizierung</translation>
    </message>
    <message>
        <source>Invalid master password</source>
        <translation>Ungültiges Master-Passwort</translation>
    </message>
    <message>
        <source>No pending login</source>
        <translation>Keine ausstehende Anmeldung</translation>
    </message>
    <message>
        <source>Invalid verification code</source>
        <translation>Ungültiger Bestätigungscode</translation>
    </message>
    <message>
        <source>Failed to start LastPass CLI</source>
        <translation>LastPass-CLI konnte nicht gestartet werden</translation>
    </message>
    <message>
        <source>Login timed out</source>
        <translation>Zeitüberschreitung bei der Anmeldung</translation>
    </message>
    <message>
        <source>Invalid password</source>
        <translation>Ungültiges Passwort</translation>
    </message>
    <message>
        <source>Email not found</source>
        <translation>E-Mail-Adresse nicht gefunden</translation>
    </message>
    <message>
        <source>Login failed: </source>
        <translation>Anmeldung fehlgeschlagen: </translation>
    </message>
    <message>
        <source>Unknown Bitwarden status: </source>
        <translation>Unbekannter Bitwarden-Status: </translation>
    </message>
</context>
<context>
    <name>ProfileDialog</name>
    <message>
        <source>Create Profile</source>
        <translation>Profil erstellen</translation>
    </message>
    <message>
        <source>Edit Profile</source>
        <translation>Profil bearbeiten</translation>
    </message>
    <message>
        <source>Create New Profile</source>
        <translation>Neues Profil erstellen</translation>
    </message>
    <message>
        <source>Edit Profile (%1)</source>
        <extracomment>%1 is the profile&apos;s e-mail address</extracomment>
        <translation>Profil bearbeiten (%1)</translation>
    </message>
    <message>
        <source>Profile Name</source>
        <translation>Profilname</translation>
    </message>
    <message>
        <source>Enter name...</source>
        <translation>Namen eingeben...</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>E-Mail</translation>
    </message>
    <message>
        <source>you@example.com</source>
        <translation>name@example.com</translation>
    </message>
    <message>
        <source>Choose Color</source>
        <translation>Farbe wählen</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Save Changes</source>
        <translation>Änderungen speichern</translation>
    </message>
    <message>
        <source>Delete Profile</source>
        <translation>Profil löschen</translation>
    </message>
    <message>
        <source>Gmail (Google)</source>
        <translation>Gmail (Google)</translation>
    </message>
    <message>
        <source>Outlook (Microsoft)</source>
        <translation>Outlook (Microsoft)</translation>
    </message>
    <message>
        <source>Yahoo Mail</source>
        <translation>Yahoo Mail</translation>
    </message>
    <message>
        <source>iCloud Mail (Apple)</source>
        <translation>iCloud Mail (Apple)</translation>
    </message>
    <message>
        <source>Other webmail provider</source>
        <translation>Anderer Webmail-Anbieter</translation>
    </message>
    <message>
        <source>Webmail URL</source>
        <translation>Webmail-URL</translation>
    </message>
    <message>
        <source>https://mail.example.com</source>
        <translation>https://mail.example.com</translation>
    </message>
    <message>
        <source>Used by %1</source>
        <translation>Verwendet von %1</translation>
    </message>
    <message>
        <source>a profile</source>
        <translation>einem Profil</translation>
    </message>
    <message>
        <source>Click to change avatar</source>
        <translation>Klicken, um den Avatar zu ändern</translation>
    </message>
    <message>
        <source>Click to upload an avatar</source>
        <translation>Klicken, um einen Avatar hochzuladen</translation>
    </message>
    <message>
        <source>App Order</source>
        <translation>App-Reihenfolge</translation>
    </message>
    <message>
        <source>Detecting email provider...</source>
        <translation>E-Mail-Anbieter wird erkannt...</translation>
    </message>
    <message>
        <source>Could not detect provider — please select:</source>
        <translation>Anbieter nicht erkannt – bitte auswählen:</translation>
    </message>
    <message>
        <source>Detected: %1</source>
        <extracomment>%1 is the e-mail provider found for the address, such as &quot;Gmail&quot; or &quot;Outlook&quot;</extracomment>
        <translation>Erkannt: %1</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this profile?</source>
        <translation>Möchten Sie dieses Profil wirklich löschen?</translation>
    </message>
    <message>
        <source>Choose Avatar Image</source>
        <translation>Avatarbild wählen</translation>
    </message>
    <message>
        <source>Images (*.png *.jpg *.jpeg *.gif *.bmp *.webp)</source>
        <translation>Bilder (*.png *.jpg *.jpeg *.gif *.bmp *.webp)</translation>
    </message>
    <message>
        <source>Invalid Image</source>
        <translation>Ungültiges Bild</translation>
    </message>
    <message>
        <source>The selected file could not be read as an image.</source>
        <translation>Die ausgewählte Datei konnte nicht als Bild gelesen werden.</translation>
    </message>
    <message>
        <source>Select a provider</source>
        <translation>Anbieter auswählen</translation>
    </message>
</context>
<context>
    <name>ProfileSidebar</name>
    <message>
        <source>Remove from sidebar</source>
        <translation>Aus Seitenleiste entfernen</translation>
    </message>
    <message>
        <source>Add Application</source>
        <translation>App hinzufügen</translation>
    </message>
    <message>
        <source>Edit Profile</source>
        <translation>Profil bearbeiten</translation>
    </message>
    <message>
        <source>Delete Profile</source>
        <translation>Profil löschen</translation>
    </message>
    <message>
        <source>Delete &quot;%1&quot;?</source>
        <translation>„%1“ löschen?</translation>
    </message>
    <message>
        <source>This will remove the profile and all its apps. Your Google account data will not be affected.</source>
        <translation>Dadurch werden das Profil und alle seine Apps entfernt. Die Daten Ihres Google-Kontos bleiben unverändert.</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>Neu laden</translation>
    </message>
    <message>
        <source>Open as Browser Tab</source>
        <translation>Als Browser-Tab öffnen</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>Edit URL…</source>
        <translation>URL bearbeiten…</translation>
    </message>
    <message>
        <source>Unpin</source>
        <translation>Loslösen</translation>
    </message>
    <message>
        <source>Pin current page</source>
        <translation>Aktuelle Seite anheften</translation>
    </message>
    <message>
        <source>Add current page as App</source>
        <translation>Aktuelle Seite als App hinzufügen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Remove %1</source>
        <extracomment>%1 is the app&apos;s name</extracomment>
        <translation>%1 entfernen</translation>
    </message>
    <message>
        <source>Rename App</source>
        <translation>App umbenennen</translation>
    </message>
    <message>
        <source>Enter new name:</source>
        <translation>Neuen Namen eingeben:</translation>
    </message>
    <message>
        <source>Edit App URL</source>
        <translation>App-URL bearbeiten</translation>
    </message>
    <message>
        <source>App URL:</source>
        <translation>App-URL:</translation>
    </message>
    <message>
        <source>Remove App</source>
        <translation>App entfernen</translation>
    </message>
    <message>
        <source>Remove %1 from this profile?</source>
        <translation>%1 aus diesem Profil entfernen?</translation>
    </message>
    <message>
        <source>This will not affect your data in the app.</source>
        <translation>Ihre Daten in der App bleiben davon unberührt.</translation>
    </message>
    <message>
        <source>beta</source>
        <translation>beta</translation>
    </message>
    <message>
        <source>+ Add Profile</source>
        <translation>+ Profil</translation>
    </message>
    <message>
        <source>Add Profile</source>
        <translation>Profil hinzufügen</translation>
    </message>
    <message>
        <source>Collapse sidebar</source>
        <translation>Seitenleiste einklappen</translation>
    </message>
    <message>
        <source>Expand sidebar</source>
        <translation>Seitenleiste ausklappen</translation>
    </message>
    <message>
        <source>Tidewrangler</source>
        <translation>Tidewrangler</translation>
    </message>
    <message>
        <source>Relay connected</source>
        <translation>Relay verbunden</translation>
    </message>
    <message>
        <source>Relay disconnected</source>
        <translation>Relay getrennt</translation>
    </message>
    <message>
        <source>Open in browser tab</source>
        <translation>In Browser-Tab öffnen</translation>
    </message>
    <message>
        <source>Add app</source>
        <translation>App hinzufügen</translation>
    </message>
</context>
<context>
    <name>ProjectWindow</name>
    <message>
        <source>Paste captured material here — it lands in this project&apos;s inbox.</source>
        <translation>Erfasstes Material hier einfügen – es landet im Eingang dieses Projekts.</translation>
    </message>
    <message>
        <source>Add to Inbox</source>
        <translation>Zum Eingang hinzufügen</translation>
    </message>
    <message>
        <source>Ask Claude about this project...</source>
        <translation>Claude zu diesem Projekt fragen...</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Senden</translation>
    </message>
    <message>
        <source>Inbox</source>
        <translation>Eingang</translation>
    </message>
    <message>
        <source>Documents</source>
        <translation>Dokumente</translation>
    </message>
    <message>
        <source>Sheets</source>
        <translation>Tabellen</translation>
    </message>
    <message>
        <source>Diagrams</source>
        <translation>Diagramme</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notizen</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Bilder</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <extracomment>a section of the project tree: %1 its name (&quot;Inbox&quot;), %2 how many files it holds</extracomment>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Claude CLI not found. Install Claude Code to chat in this project.</source>
        <translation>Claude-CLI nicht gefunden. Installieren Sie Claude Code, um in diesem Projekt zu chatten.</translation>
    </message>
    <message>
        <source>Claude error (exit %1): %2</source>
        <translation>Claude-Fehler (Exit-Code %1): %2</translation>
    </message>
    <message>
        <source>Claude returned an empty response. Try again.</source>
        <translation>Claude hat eine leere Antwort geliefert. Versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Claude Code could not be started.</source>
        <translation>Claude Code konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>Claude did not answer in time, so the run was stopped. Try again.</source>
        <translation>Claude hat nicht rechtzeitig geantwortet, daher wurde die Ausführung abgebrochen. Versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>&amp;Project</source>
        <translation>&amp;Projekt</translation>
    </message>
    <message>
        <source>&amp;Rename...</source>
        <translation>&amp;Umbenennen...</translation>
    </message>
    <message>
        <source>&amp;Delete...</source>
        <translation>&amp;Löschen...</translation>
    </message>
    <message>
        <source>Rename Project</source>
        <translation>Projekt umbenennen</translation>
    </message>
    <message>
        <source>New name:</source>
        <translation>Neuer Name:</translation>
    </message>
    <message>
        <source>Delete Project</source>
        <translation>Projekt löschen</translation>
    </message>
    <message>
        <source>Delete the project “%1”?</source>
        <translation>Das Projekt „%1“ löschen?</translation>
    </message>
    <message>
        <source>Its folder, with every note and capture in it, is moved to the trash.</source>
        <translation>Sein Ordner wird mit allen Notizen und Erfassungen darin in den Papierkorb verschoben.</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
</context>
<context>
    <name>ProjectsPart</name>
    <message>
        <source>Projects</source>
        <translation>Projekte</translation>
    </message>
    <message>
        <source>New Project...</source>
        <translation>Neues Projekt...</translation>
    </message>
    <message>
        <source>New Project</source>
        <translation>Neues Projekt</translation>
    </message>
    <message>
        <source>Project name:</source>
        <translation>Projektname:</translation>
    </message>
    <message>
        <source>(untitled)</source>
        <translation>(ohne Titel)</translation>
    </message>
</context>
<context>
    <name>ScreenPicker</name>
    <message>
        <source>Screen Sharing</source>
        <translation>Bildschirmfreigabe</translation>
    </message>
    <message>
        <source>Share your screen?</source>
        <translation>Bildschirm freigeben?</translation>
    </message>
    <message>
        <source>The page asks to see what is on your screen.</source>
        <translation>Die Seite möchte sehen, was auf Ihrem Bildschirm angezeigt wird.</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Freigeben</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Bildschirm</translation>
    </message>
    <message>
        <source>%1
%2 × %3 at %4, %5</source>
        <translation>%1
%2 × %3 an Position %4, %5</translation>
    </message>
    <message>
        <source>No display found</source>
        <translation>Kein Bildschirm gefunden</translation>
    </message>
</context>
<context>
    <name>SettingsDialog</name>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Konto</translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Darstellung</translation>
    </message>
    <message>
        <source>Time Tracking</source>
        <translation>Zeiterfassung</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Log in to sync your profiles, apps, and settings across devices.</source>
        <translation>Melden Sie sich an, um Ihre Profile, Apps und Einstellungen geräteübergreifend zu synchronisieren.</translation>
    </message>
    <message>
        <source>Log in / Register</source>
        <translation>Anmelden / Registrieren</translation>
    </message>
    <message>
        <source>Log Out</source>
        <translation>Abmelden</translation>
    </message>
    <message>
        <source>Are you sure you want to log out?</source>
        <translation>Möchten Sie sich wirklich abmelden?</translation>
    </message>
    <message>
        <source>Browser Profiles</source>
        <translation>Browserprofile</translation>
    </message>
    <message>
        <source>+ Create Profile</source>
        <translation>+ Profil erstellen</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Delete Profile</source>
        <translation>Profil löschen</translation>
    </message>
    <message>
        <source>Delete profile &quot;%1&quot;?

This will remove all tabs and apps for this profile.</source>
        <translation>Profil „%1“ löschen?

Dadurch werden alle Tabs und Apps dieses Profils entfernt.</translation>
    </message>
    <message>
        <source>Display Settings</source>
        <translation>Darstellungseinstellungen</translation>
    </message>
    <message>
        <source>Dark mode</source>
        <translation>Dunkler Modus</translation>
    </message>
    <message>
        <source>Show bookmark bar</source>
        <translation>Lesezeichenleiste anzeigen</translation>
    </message>
    <message>
        <source>Shatter transition effect</source>
        <translation>Übergangseffekt „Zersplittern“</translation>
    </message>
    <message>
        <source>Colored profile outline</source>
        <translation>Farbiger Profilrahmen</translation>
    </message>
    <message>
        <source>Show Tidewrangler in sidebar</source>
        <translation>Tidewrangler in der Seitenleiste anzeigen</translation>
    </message>
    <message>
        <source>Menu size</source>
        <translation>Menügröße</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>Klein</translation>
    </message>
    <message>
        <source>Large</source>
        <translation>Groß</translation>
    </message>
    <message>
        <source>New tab page URL</source>
        <translation>URL der Seite „Neuer Tab“</translation>
    </message>
    <message>
        <source>Time Tracking Settings</source>
        <translation>Zeiterfassungseinstellungen</translation>
    </message>
    <message>
        <source>Track time spent in apps</source>
        <translation>Zeit in Apps erfassen</translation>
    </message>
    <message>
        <source>When enabled, Tessaravine records which apps, tabs, and games you use and for how long.</source>
        <translation>Wenn aktiviert, zeichnet Tessaravine auf, welche Apps, Tabs und Spiele Sie wie lange verwenden.</translation>
    </message>
    <message>
        <source>Mark as idle after</source>
        <translation>Als inaktiv markieren nach</translation>
    </message>
    <message>
        <source> minutes of inactivity</source>
        <translation> Minuten ohne Aktivität</translation>
    </message>
    <message>
        <source>Don&apos;t idle while media is playing</source>
        <translation>Während der Medienwiedergabe nicht inaktiv werden</translation>
    </message>
    <message>
        <source>Keeps tracking active when a video or audio is playing (e.g. YouTube, Spotify).</source>
        <translation>Erfasst weiter, solange ein Video oder Audio abgespielt wird (z. B. YouTube, Spotify).</translation>
    </message>
</context>
<context>
    <name>Tessaravine</name>
    <message>
        <source>Unnamed group</source>
        <translation>Unbenannte Gruppe</translation>
    </message>
    <message>
        <source>Time Tracking</source>
        <translation>Zeiterfassung</translation>
    </message>
    <message>
        <source>Projects</source>
        <translation>Projekte</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Pinned to: %1</source>
        <extracomment>%1 is the web address the app is pinned to</extracomment>
        <translation>Angeheftet an: %1</translation>
    </message>
    <message>
        <source>Add as App</source>
        <translation>Als App hinzufügen</translation>
    </message>
    <message>
        <source>App name:</source>
        <translation>App-Name:</translation>
    </message>
    <message>
        <source>Add to new group</source>
        <translation>Zu neuer Gruppe hinzufügen</translation>
    </message>
    <message>
        <source>Add to existing group</source>
        <translation>Zu vorhandener Gruppe hinzufügen</translation>
    </message>
    <message>
        <source>Remove from group</source>
        <translation>Aus Gruppe entfernen</translation>
    </message>
    <message>
        <source>Tessaravine</source>
        <translation>Tessaravine</translation>
    </message>
    <message>
        <source>Welcome to Tessaravine</source>
        <translation>Willkommen bei Tessaravine</translation>
    </message>
    <message>
        <source>Gather your web apps by profile. Each profile keeps its own sign-ins.</source>
        <translation>Bündeln Sie Ihre Web-Apps nach Profil. Jedes Profil behält seine eigenen Anmeldungen.</translation>
    </message>
    <message>
        <source>Create Profile</source>
        <translation>Profil erstellen</translation>
    </message>
    <message>
        <source>Log in / Register</source>
        <translation>Anmelden / Registrieren</translation>
    </message>
    <message>
        <source>Log out</source>
        <translation>Abmelden</translation>
    </message>
    <message>
        <source>&amp;Tessaravine</source>
        <translation>&amp;Tessaravine</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>Einstellungen…</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Show Tessaravine</source>
        <translation>Tessaravine anzeigen</translation>
    </message>
    <message>
        <source>Logged in as %1</source>
        <translation>Angemeldet als %1</translation>
    </message>
    <message>
        <source>New Tab</source>
        <translation>Neuer Tab</translation>
    </message>
    <message>
        <source>Show Tour</source>
        <translation>Tour anzeigen</translation>
    </message>
    <message>
        <source>The tour walks through a profile&apos;s window. Create a profile first, then choose Show Tour again.</source>
        <translation>Die Tour führt durch das Fenster eines Profils. Erstellen Sie zuerst ein Profil und wählen Sie dann erneut „Tour anzeigen“.</translation>
    </message>
</context>
<context>
    <name>TimePart</name>
    <message>
        <source>Time Tracking</source>
        <translation>Zeiterfassung</translation>
    </message>
    <message>
        <source>There is no project to record time for. Create one with “+ New Project” in the Time Tracking panel, then press record again.</source>
        <translation>Es gibt kein Projekt, für das Zeit erfasst werden kann. Legen Sie im Zeiterfassungsbereich mit „+ Neues Projekt“ eines an und starten Sie die Aufnahme dann erneut.</translation>
    </message>
    <message>
        <source>Export Complete</source>
        <translation>Export abgeschlossen</translation>
    </message>
    <message>
        <source>Time data exported to:
%1</source>
        <translation>Zeitdaten exportiert nach:
%1</translation>
    </message>
    <message>
        <source>Export Failed</source>
        <translation>Export fehlgeschlagen</translation>
    </message>
    <message>
        <source>Could not export time data. Make sure you&apos;re logged in and have an internet connection.</source>
        <translation>Die Zeitdaten konnten nicht exportiert werden. Stellen Sie sicher, dass Sie angemeldet sind und eine Internetverbindung besteht.</translation>
    </message>
    <message>
        <source>Time Check-In</source>
        <translation>Zeit-Rückfrage</translation>
    </message>
    <message>
        <source>Are you still working on &quot;%1&quot;?</source>
        <translation>Arbeiten Sie noch an „%1“?</translation>
    </message>
    <message>
        <source>Click Yes to continue tracking, or No to stop the timer.
Auto-stops in %1 seconds if no response.</source>
        <translation>Klicken Sie auf „Ja“, um die Zeiterfassung fortzusetzen, oder auf „Nein“, um den Timer anzuhalten.
Ohne Antwort wird in %1 Sekunden automatisch angehalten.</translation>
    </message>
</context>
<context>
    <name>TimeTrackingDialog</name>
    <message>
        <source>Time Project</source>
        <translation>Zeitprojekt</translation>
    </message>
    <message>
        <source>Create Time Project</source>
        <translation>Zeitprojekt erstellen</translation>
    </message>
    <message>
        <source>Project name</source>
        <translation>Projektname</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Optional description</source>
        <translation>Beschreibung (optional)</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Beschreibung:</translation>
    </message>
    <message>
        <source>Global</source>
        <translation>Global</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>App</source>
        <translation>App</translation>
    </message>
    <message>
        <source>Scope:</source>
        <translation>Bereich:</translation>
    </message>
    <message>
        <source>Profile:</source>
        <translation>Profil:</translation>
    </message>
    <message>
        <source>App:</source>
        <translation>App:</translation>
    </message>
    <message>
        <source> hrs</source>
        <translation> Std.</translation>
    </message>
    <message>
        <source> min</source>
        <translation> Min.</translation>
    </message>
    <message>
        <source>Check-in:</source>
        <translation>Rückfrage:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Edit Time Tracking Project</source>
        <translation>Zeiterfassungsprojekt bearbeiten</translation>
    </message>
</context>
<context>
    <name>TimeTrackingPanel</name>
    <message>
        <source>Global</source>
        <translation>Global</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>App</source>
        <translation>App</translation>
    </message>
    <message>
        <source>Time Tracking</source>
        <translation>Zeiterfassung</translation>
    </message>
    <message>
        <source>Manage projects</source>
        <translation>Projekte verwalten</translation>
    </message>
    <message>
        <source>Projects</source>
        <translation>Projekte</translation>
    </message>
    <message>
        <source>Usage</source>
        <translation>Nutzung</translation>
    </message>
    <message>
        <source>+ New Project</source>
        <translation>+ Neues Projekt</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Heute</translation>
    </message>
    <message>
        <source>View History</source>
        <translation>Verlauf anzeigen</translation>
    </message>
    <message>
        <source>Export Data</source>
        <translation>Daten exportieren</translation>
    </message>
    <message>
        <source>%1s</source>
        <extracomment>seconds only, in the panel&apos;s narrow timer column; %1 is the number of seconds</extracomment>
        <translation>%1s</translation>
    </message>
    <message>
        <source>%1m %2s</source>
        <extracomment>minutes and seconds, one letter each</extracomment>
        <translation>%1m %2s</translation>
    </message>
    <message>
        <source>%1h %2m %3s</source>
        <extracomment>hours, minutes and seconds, one letter each</extracomment>
        <translation>%1h %2m %3s</translation>
    </message>
    <message>
        <source>No projects yet.
Click &apos;+ New Project&apos; to start tracking.</source>
        <translation>Noch keine Projekte.
Klicken Sie auf „+ Neues Projekt“, um mit der Zeiterfassung zu beginnen.</translation>
    </message>
    <message>
        <source>Add manual time</source>
        <translation>Zeit manuell hinzufügen</translation>
    </message>
    <message>
        <source>Edit project</source>
        <translation>Projekt bearbeiten</translation>
    </message>
    <message>
        <source>Hide from panel</source>
        <translation>Im Bereich ausblenden</translation>
    </message>
    <message>
        <source>Hide history</source>
        <translation>Verlauf ausblenden</translation>
    </message>
    <message>
        <source>Show history</source>
        <translation>Verlauf anzeigen</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>now</source>
        <translation>jetzt</translation>
    </message>
    <message>
        <source>No time entries yet</source>
        <translation>Noch keine Zeiteinträge</translation>
    </message>
    <message>
        <source>This Week</source>
        <translation>Diese Woche</translation>
    </message>
    <message>
        <source>Earlier (view history)</source>
        <translation>Früher (Verlauf anzeigen)</translation>
    </message>
    <message>
        <source>No usage data for %1.</source>
        <extracomment>%1 is &quot;today&quot; or a date such as &quot;Mar 14&quot;</extracomment>
        <translation>Keine Nutzungsdaten für %1.</translation>
    </message>
    <message>
        <source>today</source>
        <translation>heute</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source> active</source>
        <translation> aktiv</translation>
    </message>
</context>
<context>
    <name>VantrelReporter</name>
    <message>
        <source>%1 limit reached</source>
        <extracomment>a desktop notification: %1 is the name of the usage limit</extracomment>
        <translation>Limit für %1 erreicht</translation>
    </message>
    <message>
        <source>%1 approaching limit (%2%)</source>
        <extracomment>a desktop notification: %1 is the name of the usage limit, %2 the percentage of it used so far (followed by a percent sign)</extracomment>
        <translation>Limit für %1 bald erreicht (%2 %)</translation>
    </message>
</context>
<context>
    <name>VaultEntryDetails</name>
    <message>
        <source>‹ Back</source>
        <translation>‹ Zurück</translation>
    </message>
    <message>
        <source>Fill on this page</source>
        <translation>Auf dieser Seite ausfüllen</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Kopiert</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Reveal</source>
        <translation>Anzeigen</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Verbergen</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notizen</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Gruppe</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>Last modified</source>
        <translation>Zuletzt geändert</translation>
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
        <translation>LastPass-CLI nicht gefunden.</translation>
    </message>
    <message>
        <source>Your LastPass session has expired.

Would you like to log in again?</source>
        <translation>Ihre LastPass-Sitzung ist abgelaufen.

Möchten Sie sich erneut anmelden?</translation>
    </message>
    <message>
        <source>Navigate to a website first to fill passwords.</source>
        <translation>Öffnen Sie zuerst eine Website, um Passwörter auszufüllen.</translation>
    </message>
    <message>
        <source>Syncing with LastPass...</source>
        <translation>Synchronisierung mit LastPass...</translation>
    </message>
    <message>
        <source>Could not retrieve credentials.</source>
        <translation>Anmeldedaten konnten nicht abgerufen werden.</translation>
    </message>
    <message>
        <source>Bitwarden</source>
        <translation>Bitwarden</translation>
    </message>
    <message>
        <source>Bitwarden CLI not found.</source>
        <translation>Bitwarden-CLI nicht gefunden.</translation>
    </message>
    <message>
        <source>Your Bitwarden vault is locked.

Would you like to unlock it now?</source>
        <translation>Ihr Bitwarden-Tresor ist gesperrt.

Möchten Sie ihn jetzt entsperren?</translation>
    </message>
    <message>
        <source>No active browser to fill credentials.</source>
        <translation>Kein aktiver Browser zum Ausfüllen der Anmeldedaten.</translation>
    </message>
    <message>
        <source>Navigate to a login page first.</source>
        <translation>Öffnen Sie zuerst eine Anmeldeseite.</translation>
    </message>
    <message>
        <source>Syncing with Bitwarden...</source>
        <translation>Synchronisierung mit Bitwarden...</translation>
    </message>
    <message>
        <source>Searching for passwords...</source>
        <translation>Passwörter werden gesucht...</translation>
    </message>
    <message>
        <source>No saved passwords found for %1</source>
        <translation>Keine gespeicherten Passwörter für %1 gefunden</translation>
    </message>
</context>
<context>
    <name>VaultPopup</name>
    <message>
        <source>Refresh Vault</source>
        <translation>Tresor aktualisieren</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Search vault…</source>
        <translation>Tresor durchsuchen…</translation>
    </message>
    <message>
        <source>(no username)</source>
        <translation>(kein Benutzername)</translation>
    </message>
    <message>
        <source>Show details</source>
        <translation>Details anzeigen</translation>
    </message>
    <message>
        <source>No matches</source>
        <translation>Keine Treffer</translation>
    </message>
    <message>
        <source>Sync failed: saved vault</source>
        <translation>Synchronisierung fehlgeschlagen: gespeicherter Tresor</translation>
    </message>
    <message>
        <source>Could not read vault</source>
        <translation>Tresor konnte nicht gelesen werden</translation>
    </message>
    <message>
        <source>Syncing...</source>
        <translation>Synchronisiere...</translation>
    </message>
</context>
</TS>
