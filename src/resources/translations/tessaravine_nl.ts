<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nl" sourcelanguage="en">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About Tessaravine</source>
        <translation>Over Tessaravine</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Versie %1</translation>
    </message>
    <message>
        <source>Multi-profile browser</source>
        <translation>Browser met meerdere profielen</translation>
    </message>
    <message>
        <source>© Ostrevane. All rights reserved.</source>
        <translation>© Ostrevane. Alle rechten voorbehouden.</translation>
    </message>
    <message>
        <source>Terms &amp;&amp; Conditions</source>
        <translation>Voorwaarden &amp;&amp; bepalingen</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>Privacybeleid</translation>
    </message>
</context>
<context>
    <name>AccountManager</name>
    <message>
        <source>Could not send verification code. Check your connection.</source>
        <translation>Kan de verificatiecode niet verzenden. Controleer je verbinding.</translation>
    </message>
    <message>
        <source>Verification failed. Check your connection.</source>
        <translation>Verificatie mislukt. Controleer je verbinding.</translation>
    </message>
    <message>
        <source>Please wait before requesting another code.</source>
        <translation>Wacht even voordat je een nieuwe code aanvraagt.</translation>
    </message>
    <message>
        <source>Code expired. Please request a new one.</source>
        <extracomment>Must hold the login dialog&apos;s word for &quot;expired&quot; (context LoginDialog), which sends the person back to ask for a new code.</extracomment>
        <translation>Code verlopen. Vraag een nieuwe aan.</translation>
    </message>
    <message>
        <source>Incorrect code. Please try again.</source>
        <translation>Onjuiste code. Probeer het opnieuw.</translation>
    </message>
</context>
<context>
    <name>AccountPart</name>
    <message>
        <source>Login Failed</source>
        <translation>Inloggen mislukt</translation>
    </message>
    <message>
        <source>Logging out...</source>
        <translation>Uitloggen...</translation>
    </message>
    <message>
        <source>No system keyring is running: you will need to sign in again after a restart</source>
        <translation>Er draait geen systeemsleutelbos: na een herstart moet je opnieuw inloggen</translation>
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
        <translation>POPULAIRE APPS</translation>
    </message>
    <message>
        <source>Add App</source>
        <translation>App toevoegen</translation>
    </message>
    <message>
        <source>Search apps...</source>
        <translation>Apps zoeken...</translation>
    </message>
    <message>
        <source>YOUR APPS</source>
        <translation>JOUW APPS</translation>
    </message>
    <message>
        <source>ADD CUSTOM APP</source>
        <translation>EIGEN APP TOEVOEGEN</translation>
    </message>
    <message>
        <source>App name</source>
        <translation>Naam van app</translation>
    </message>
    <message>
        <source>https://...</source>
        <translation>https://...</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Toevoegen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
</context>
<context>
    <name>AddTimeDialog</name>
    <message>
        <source>Add Time</source>
        <translation>Tijd toevoegen</translation>
    </message>
    <message>
        <source>Add time to &quot;%1&quot;</source>
        <extracomment>%1 is the time-tracking project&apos;s name</extracomment>
        <translation>Tijd toevoegen aan &quot;%1&quot;</translation>
    </message>
    <message>
        <source> hrs</source>
        <translation> u</translation>
    </message>
    <message>
        <source> min</source>
        <translation> min</translation>
    </message>
    <message>
        <source>Optional note</source>
        <translation>Optionele notitie</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Toevoegen</translation>
    </message>
</context>
<context>
    <name>AssistantPanel</name>
    <message>
        <source>Email Assistant</source>
        <translation>E-mailassistent</translation>
    </message>
    <message>
        <source>Collapse panel</source>
        <translation>Paneel samenvouwen</translation>
    </message>
    <message>
        <source>Connect Gmail</source>
        <translation>Gmail koppelen</translation>
    </message>
    <message>
        <source>Check Email</source>
        <translation>E-mail controleren</translation>
    </message>
    <message>
        <source>Checking...</source>
        <translation>Controleren...</translation>
    </message>
    <message>
        <source>Analyzing your inbox...</source>
        <translation>Je inbox wordt geanalyseerd...</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Ontkoppelen</translation>
    </message>
    <message>
        <source>No accounts connected</source>
        <translation>Geen accounts gekoppeld</translation>
    </message>
    <message>
        <source>No digest available</source>
        <translation>Geen overzicht beschikbaar</translation>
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
            <numerusform>%n wacht op antwoord</numerusform>
            <numerusform>%n wachten op antwoord</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>AssistantPart</name>
    <message>
        <source>Connect Email Account</source>
        <translation>E-mailaccount koppelen</translation>
    </message>
</context>
<context>
    <name>BitwardenLoginDialog</name>
    <message>
        <source>🔒  Your credentials are sent directly to Bitwarden servers using the official Bitwarden CLI. Tessaravine does not store or have access to your master password.</source>
        <translation>🔒  Je inloggegevens worden via de officiële Bitwarden-CLI rechtstreeks naar de servers van Bitwarden verzonden. Tessaravine slaat je hoofdwachtwoord niet op en heeft er geen toegang toe.</translation>
    </message>
    <message>
        <source>Bitwarden Setup</source>
        <translation>Bitwarden instellen</translation>
    </message>
    <message>
        <source>Bitwarden CLI not found</source>
        <translation>Bitwarden-CLI niet gevonden</translation>
    </message>
    <message>
        <source>The Bitwarden CLI could not be found.

Please install it using:
  npm install -g @bitwarden/cli

Or download from:
  %1</source>
        <translation>De Bitwarden-CLI is niet gevonden.

Installeer deze met:
  npm install -g @bitwarden/cli

Of download deze via:
  %1</translation>
    </message>
    <message>
        <source>Bitwarden</source>
        <translation>Bitwarden</translation>
    </message>
    <message>
        <source>Email Address</source>
        <translation>E-mailadres</translation>
    </message>
    <message>
        <source>you@example.com</source>
        <translation>jij@voorbeeld.nl</translation>
    </message>
    <message>
        <source>Master Password</source>
        <translation>Hoofdwachtwoord</translation>
    </message>
    <message>
        <source>Log In</source>
        <translation>Inloggen</translation>
    </message>
    <message>
        <source>Enter your master password to unlock:</source>
        <translation>Voer je hoofdwachtwoord in om te ontgrendelen:</translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation>Ontgrendelen</translation>
    </message>
    <message>
        <source>✓ Vault is unlocked</source>
        <translation>✓ Kluis is ontgrendeld</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Klaar</translation>
    </message>
    <message>
        <source>Checking vault status...</source>
        <translation>Status van kluis controleren...</translation>
    </message>
    <message>
        <source>Please enter email and password</source>
        <translation>Voer je e-mailadres en wachtwoord in</translation>
    </message>
    <message>
        <source>Logging in...</source>
        <translation>Inloggen...</translation>
    </message>
    <message>
        <source>Authenticating...</source>
        <translation>Authenticeren...</translation>
    </message>
    <message>
        <source>Please enter your master password</source>
        <translation>Voer je hoofdwachtwoord in</translation>
    </message>
    <message>
        <source>Unlocking...</source>
        <translation>Ontgrendelen...</translation>
    </message>
    <message>
        <source>Unlocking vault...</source>
        <translation>Kluis ontgrendelen...</translation>
    </message>
    <message>
        <source>Login Successful!</source>
        <translation>Ingelogd!</translation>
    </message>
    <message>
        <source>Your Bitwarden account is now connected.

Click the password button in the toolbar to fill credentials.</source>
        <translation>Je Bitwarden-account is nu gekoppeld.

Klik op de wachtwoordknop in de werkbalk om inloggegevens in te vullen.</translation>
    </message>
    <message>
        <source>Vault Unlocked!</source>
        <translation>Kluis ontgrendeld!</translation>
    </message>
    <message>
        <source>Your Bitwarden vault is now accessible.</source>
        <translation>Je Bitwarden-kluis is nu toegankelijk.</translation>
    </message>
    <message>
        <source>Two-factor authentication required</source>
        <translation>Tweestapsverificatie vereist</translation>
    </message>
    <message>
        <source>Two-Factor Authentication</source>
        <translation>Tweestapsverificatie</translation>
    </message>
    <message>
        <source>Enter your two-factor authentication code:</source>
        <translation>Voer je code voor tweestapsverificatie in:</translation>
    </message>
    <message>
        <source>Verify</source>
        <translation>Verifiëren</translation>
    </message>
    <message>
        <source>Device Verification</source>
        <translation>Apparaatverificatie</translation>
    </message>
    <message>
        <source>Bitwarden sent a verification code to your email.
Check your email in Tessaravine and enter the code below:</source>
        <translation>Bitwarden heeft een verificatiecode naar je e-mailadres gestuurd.
Bekijk je e-mail in Tessaravine en voer de code hieronder in:</translation>
    </message>
    <message>
        <source>Enter verification code</source>
        <translation>Voer de verificatiecode in</translation>
    </message>
    <message>
        <source>Device verification cancelled</source>
        <translation>Apparaatverificatie geannuleerd</translation>
    </message>
</context>
<context>
    <name>BookmarkBar</name>
    <message>
        <source>Sync from Chrome (%1)
Edit profile to change Chrome account</source>
        <extracomment>%1 is the name of the linked Chrome profile folder, such as &quot;Default&quot;</extracomment>
        <translation>Gesynchroniseerd vanuit Chrome (%1)
Bewerk het profiel om het Chrome-account te wijzigen</translation>
    </message>
    <message>
        <source>Tab Groups</source>
        <translation>Tabbladgroepen</translation>
    </message>
    <message>
        <source>Create New Tab Group</source>
        <translation>Nieuwe tabbladgroep maken</translation>
    </message>
    <message>
        <source>Unnamed group</source>
        <translation>Naamloze groep</translation>
    </message>
    <message>
        <source>(empty)</source>
        <translation>(leeg)</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Openen</translation>
    </message>
    <message>
        <source>Open in New Tab</source>
        <translation>Openen in nieuw tabblad</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bewerken</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Verwijderen</translation>
    </message>
    <message>
        <source>Sync from Chrome</source>
        <translation>Synchroniseren vanuit Chrome</translation>
    </message>
    <message>
        <source>Replace this profile&apos;s bookmarks with those of Chrome profile %1?</source>
        <translation>De bladwijzers van dit profiel vervangen door die van Chrome-profiel %1?</translation>
    </message>
    <message numerus="yes">
        <source>%n more bookmarks</source>
        <translation>
            <numerusform>nog %n bladwijzer</numerusform>
            <numerusform>nog %n bladwijzers</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>BookmarkDialog</name>
    <message>
        <source>Add Bookmark</source>
        <translation>Bladwijzer toevoegen</translation>
    </message>
    <message>
        <source>Edit Folder</source>
        <translation>Map bewerken</translation>
    </message>
    <message>
        <source>Edit Bookmark</source>
        <translation>Bladwijzer bewerken</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Naam:</translation>
    </message>
    <message>
        <source>URL:</source>
        <translation>URL:</translation>
    </message>
    <message>
        <source>Folder:</source>
        <translation>Map:</translation>
    </message>
    <message>
        <source>Bookmark Bar</source>
        <translation>Bladwijzerbalk</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Toevoegen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Opslaan</translation>
    </message>
    <message>
        <source>Select &quot;%1&quot;</source>
        <translation>&quot;%1&quot; selecteren</translation>
    </message>
</context>
<context>
    <name>BridgePart</name>
    <message>
        <source>Tidewrangler is still reading its settings. Try again in a moment.</source>
        <translation>Tidewrangler leest zijn instellingen nog. Probeer het zo meteen opnieuw.</translation>
    </message>
    <message>
        <source>Tidewrangler is not set up yet: a session runs through your relay. Enter the relay&apos;s WebSocket URL under Settings, press Save, then start the session again.</source>
        <translation>Tidewrangler is nog niet ingesteld: een sessie loopt via uw relay. Voer onder ‘Settings’ de WebSocket-URL van de relay in, klik op ‘Save’ en start de sessie daarna opnieuw.</translation>
    </message>
    <message>
        <source>Choose folder Android can browse / start sessions inside</source>
        <translation>Kies de map waarin Android mag bladeren en sessies mag starten</translation>
    </message>
    <message>
        <source>Select Project Directory</source>
        <translation>Projectmap selecteren</translation>
    </message>
    <message>
        <source>Rename Session</source>
        <translation>Naam van sessie wijzigen</translation>
    </message>
    <message>
        <source>Session name:</source>
        <translation>Sessienaam:</translation>
    </message>
    <message>
        <source>Quit Tessaravine</source>
        <translation>Tessaravine afsluiten</translation>
    </message>
    <message>
        <source>Agent sessions are still running. Quit and stop them?</source>
        <translation>Er zijn nog agentsessies actief. Afsluiten en deze stoppen?</translation>
    </message>
</context>
<context>
    <name>BrowserWidget</name>
    <message>
        <source>Fill with LastPass</source>
        <translation>Invullen met LastPass</translation>
    </message>
    <message>
        <source>Fill with Bitwarden</source>
        <translation>Invullen met Bitwarden</translation>
    </message>
    <message>
        <source>Allow %1 to use your microphone?</source>
        <translation>%1 toestaan je microfoon te gebruiken?</translation>
    </message>
    <message>
        <source>Allow %1 to use your camera?</source>
        <translation>%1 toestaan je camera te gebruiken?</translation>
    </message>
    <message>
        <source>Allow %1 to use your camera and microphone?</source>
        <translation>%1 toestaan je camera en microfoon te gebruiken?</translation>
    </message>
    <message>
        <source>Allow %1 to show notifications?</source>
        <translation>%1 toestaan meldingen te tonen?</translation>
    </message>
    <message>
        <source>Allow %1 to know your location?</source>
        <translation>%1 toestaan je locatie te weten?</translation>
    </message>
    <message>
        <source>Permission Request</source>
        <translation>Toestemmingsverzoek</translation>
    </message>
</context>
<context>
    <name>CalendarService</name>
    <message>
        <source>Failed to get calendar token for %1</source>
        <translation>Kan geen agendatoken ophalen voor %1</translation>
    </message>
    <message>
        <source>Empty access token for %1</source>
        <translation>Leeg toegangstoken voor %1</translation>
    </message>
    <message>
        <source>Calendar access denied for %1 — reconnect the account.</source>
        <translation>Toegang tot agenda geweigerd voor %1. Koppel het account opnieuw.</translation>
    </message>
    <message>
        <source>Failed to fetch calendar for %1</source>
        <translation>Kan de agenda niet ophalen voor %1</translation>
    </message>
    <message>
        <source>Failed to get token for %1: %2</source>
        <translation>Kan geen token ophalen voor %1: %2</translation>
    </message>
    <message>
        <source>Calendar event creation failed (HTTP %1) for %2: %3</source>
        <translation>Maken van agenda-afspraak mislukt (HTTP %1) voor %2: %3</translation>
    </message>
    <message>
        <source>Calendar write access denied for %1 — the account may need to be reconnected to grant calendar write permission.</source>
        <translation>Schrijftoegang tot agenda geweigerd voor %1. Mogelijk moet het account opnieuw worden gekoppeld om schrijfrechten voor de agenda te verlenen.</translation>
    </message>
    <message>
        <source>Update failed: empty event id</source>
        <translation>Bijwerken mislukt: lege afspraak-ID</translation>
    </message>
    <message>
        <source>Token error: </source>
        <translation>Tokenfout: </translation>
    </message>
    <message>
        <source>Empty access token</source>
        <translation>Leeg toegangstoken</translation>
    </message>
    <message>
        <source>Update failed: </source>
        <translation>Bijwerken mislukt: </translation>
    </message>
    <message>
        <source>Delete failed: empty event id</source>
        <translation>Verwijderen mislukt: lege afspraak-ID</translation>
    </message>
    <message>
        <source>Delete failed: </source>
        <translation>Verwijderen mislukt: </translation>
    </message>
</context>
<context>
    <name>ChatPart</name>
    <message>
        <source>no invitees</source>
        <translation>geen genodigden</translation>
    </message>
    <message>
        <source>invitees: %1</source>
        <translation>genodigden: %1</translation>
    </message>
    <message>
        <source>%1 (not among the upcoming events)</source>
        <translation>%1 (niet bij de komende afspraken)</translation>
    </message>
    <message>
        <source>&quot;%1&quot;, %2, %3</source>
        <translation>&quot;%1&quot;, %2, %3</translation>
    </message>
    <message>
        <source>Move to the trash: &quot;%1&quot; from %2 (%3)</source>
        <translation>Naar de prullenbak verplaatsen: &quot;%1&quot; van %2 (%3)</translation>
    </message>
    <message>
        <source>Add the contact %1 &lt;%2&gt; (%3)</source>
        <translation>Contact %1 &lt;%2&gt; toevoegen (%3)</translation>
    </message>
    <message>
        <source>Create the event &quot;%1&quot;, %2, %3 (%4)</source>
        <translation>Afspraak &quot;%1&quot; maken, %2, %3 (%4)</translation>
    </message>
    <message>
        <source>title &quot;%1&quot;</source>
        <translation>titel &quot;%1&quot;</translation>
    </message>
    <message>
        <source>time %1</source>
        <translation>tijd %1</translation>
    </message>
    <message>
        <source>Change the event %1 to %2 (%3)</source>
        <translation>Afspraak %1 wijzigen: %2 (%3)</translation>
    </message>
    <message>
        <source>nothing new</source>
        <translation>niets nieuws</translation>
    </message>
    <message>
        <source>Delete the event %1 (%2)</source>
        <translation>Afspraak %1 verwijderen (%2)</translation>
    </message>
    <message>
        <source>Allow these actions?</source>
        <translation>Deze acties toestaan?</translation>
    </message>
    <message>
        <source>Allow</source>
        <translation>Toestaan</translation>
    </message>
    <message>
        <source>Don&apos;t Allow</source>
        <translation>Niet toestaan</translation>
    </message>
</context>
<context>
    <name>ContactsService</name>
    <message>
        <source>No access token available</source>
        <translation>Geen toegangstoken beschikbaar</translation>
    </message>
    <message>
        <source>Failed to create contact (HTTP %1): %2</source>
        <translation>Kan contact niet maken (HTTP %1): %2</translation>
    </message>
</context>
<context>
    <name>EditTabGroupDialog</name>
    <message>
        <source>Edit Tab Group</source>
        <translation>Tabbladgroep bewerken</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Naam:</translation>
    </message>
    <message>
        <source>Group name</source>
        <translation>Groepsnaam</translation>
    </message>
    <message>
        <source>Color:</source>
        <translation>Kleur:</translation>
    </message>
    <message>
        <source>Tabs:</source>
        <translation>Tabbladen:</translation>
    </message>
    <message>
        <source>+ Add Tab</source>
        <translation>+ Tabblad toevoegen</translation>
    </message>
    <message>
        <source>Delete Group</source>
        <translation>Groep verwijderen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Opslaan</translation>
    </message>
    <message>
        <source>Add Tab</source>
        <translation>Tabblad toevoegen</translation>
    </message>
    <message>
        <source>Name (optional):</source>
        <translation>Naam (optioneel):</translation>
    </message>
    <message>
        <source>Tab name</source>
        <translation>Naam van tabblad</translation>
    </message>
    <message>
        <source>URL:</source>
        <translation>URL:</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Toevoegen</translation>
    </message>
    <message>
        <source>Delete Tab Group</source>
        <translation>Tabbladgroep verwijderen</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this group?
All tabs in the group will be closed.</source>
        <translation>Weet je zeker dat je deze groep wilt verwijderen?
Alle tabbladen in de groep worden gesloten.</translation>
    </message>
    <message>
        <source>Enter a web address, such as example.org.</source>
        <translation>Voer een webadres in, zoals example.org.</translation>
    </message>
</context>
<context>
    <name>EngineView</name>
    <message>
        <source>Open Link in New Tab</source>
        <translation>Link openen in nieuw tabblad</translation>
    </message>
</context>
<context>
    <name>ExtensionsDialog</name>
    <message>
        <source>Password Vaults</source>
        <translation>Wachtwoordkluizen</translation>
    </message>
    <message>
        <source>Connect to your password manager to auto-fill credentials</source>
        <translation>Koppel je wachtwoordbeheerder om inloggegevens automatisch in te vullen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Sluiten</translation>
    </message>
    <message>
        <source>Password Managers</source>
        <translation>Wachtwoordbeheerders</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Gekoppeld</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Ontkoppelen</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Inloggen</translation>
    </message>
    <message>
        <source>No extensions installed for this profile.

Click &apos;Browse Web Store&apos; to find extensions.</source>
        <translation>Geen extensies geïnstalleerd voor dit profiel.

Klik op &apos;Web Store bekijken&apos; om extensies te zoeken.</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Openen</translation>
    </message>
    <message>
        <source>Open %1</source>
        <extracomment>%1 is the extension&apos;s name</extracomment>
        <translation>%1 openen</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Verwijderen</translation>
    </message>
    <message>
        <source>Open Vault / Sign In</source>
        <translation>Kluis openen / Inloggen</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Over</translation>
    </message>
    <message>
        <source>Extension ID: %1

Note: Extensions in Tessaravine are experimental.
Some features may not work as expected.</source>
        <translation>Extensie-ID: %1

Let op: extensies in Tessaravine zijn experimenteel.
Sommige functies werken mogelijk niet zoals verwacht.</translation>
    </message>
    <message>
        <source>

Use &apos;Open Vault&apos; to sign in or access settings.</source>
        <translation>

Gebruik &apos;Kluis openen&apos; om in te loggen of de instellingen te openen.</translation>
    </message>
    <message>
        <source>Remove Extension</source>
        <translation>Extensie verwijderen</translation>
    </message>
    <message>
        <source>Are you sure you want to remove this extension?</source>
        <translation>Weet je zeker dat je deze extensie wilt verwijderen?</translation>
    </message>
    <message>
        <source>Browse Web Store</source>
        <translation>Web Store bekijken</translation>
    </message>
    <message>
        <source>Find extensions in Chrome Web Store</source>
        <translation>Extensies zoeken in de Chrome Web Store</translation>
    </message>
</context>
<context>
    <name>ExtensionsPart</name>
    <message>
        <source>Invalid URL</source>
        <translation>Ongeldige URL</translation>
    </message>
    <message>
        <source>Could not extract extension ID from URL.

Please navigate to an extension&apos;s detail page.</source>
        <translation>Kan geen extensie-ID uit de URL halen.

Ga naar de detailpagina van een extensie.</translation>
    </message>
    <message>
        <source>Extensions Not Supported</source>
        <translation>Extensies niet ondersteund</translation>
    </message>
    <message>
        <source>Extensions cannot be installed in this version of Tessaravine: its web engine does not load them.</source>
        <translation>In deze versie van Tessaravine kunnen geen extensies worden geïnstalleerd: de web-engine laadt ze niet.</translation>
    </message>
</context>
<context>
    <name>FindBar</name>
    <message>
        <source>Find in page</source>
        <translation>Zoeken op pagina</translation>
    </message>
    <message>
        <source>↑</source>
        <translation>↑</translation>
    </message>
    <message>
        <source>Previous match</source>
        <translation>Vorige overeenkomst</translation>
    </message>
    <message>
        <source>↓</source>
        <translation>↓</translation>
    </message>
    <message>
        <source>Next match</source>
        <translation>Volgende overeenkomst</translation>
    </message>
    <message>
        <source>✕</source>
        <translation>✕</translation>
    </message>
    <message>
        <source>Close find bar</source>
        <translation>Zoekbalk sluiten</translation>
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
        <translation>Tabbladgroep</translation>
    </message>
</context>
<context>
    <name>GamePart</name>
    <message>
        <source>Back (Esc)</source>
        <translation>Terug (Esc)</translation>
    </message>
</context>
<context>
    <name>GroupsPart</name>
    <message>
        <source>Create New Tab Group</source>
        <translation>Nieuwe tabbladgroep maken</translation>
    </message>
    <message>
        <source>Unnamed group</source>
        <translation>Naamloze groep</translation>
    </message>
</context>
<context>
    <name>LastPassLoginDialog</name>
    <message>
        <source>LastPass Setup</source>
        <translation>LastPass instellen</translation>
    </message>
    <message>
        <source>LastPass CLI not found</source>
        <translation>LastPass-CLI niet gevonden</translation>
    </message>
    <message>
        <source>The LastPass CLI could not be found.

Please install it using:
  sudo apt install lastpass-cli

Or download from:
  %1</source>
        <translation>De LastPass-CLI is niet gevonden.

Installeer deze met:
  sudo apt install lastpass-cli

Of download deze via:
  %1</translation>
    </message>
    <message>
        <source>LastPass</source>
        <translation>LastPass</translation>
    </message>
    <message>
        <source>Sign in to your account</source>
        <translation>Log in op je account</translation>
    </message>
    <message>
        <source>Email Address</source>
        <translation>E-mailadres</translation>
    </message>
    <message>
        <source>Enter your email</source>
        <translation>Voer je e-mailadres in</translation>
    </message>
    <message>
        <source>Master Password</source>
        <translation>Hoofdwachtwoord</translation>
    </message>
    <message>
        <source>Enter your master password</source>
        <translation>Voer je hoofdwachtwoord in</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Tonen</translation>
    </message>
    <message>
        <source>🔒  Your credentials are sent directly to LastPass servers using the official LastPass CLI. Tessaravine does not store or have access to your master password.</source>
        <translation>🔒  Je inloggegevens worden via de officiële LastPass-CLI rechtstreeks naar de servers van LastPass verzonden. Tessaravine slaat je hoofdwachtwoord niet op en heeft er geen toegang toe.</translation>
    </message>
    <message>
        <source>Log In</source>
        <translation>Inloggen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Verbergen</translation>
    </message>
    <message>
        <source>Please enter your email and master password.</source>
        <translation>Voer je e-mailadres en hoofdwachtwoord in.</translation>
    </message>
    <message>
        <source>Signing in...</source>
        <translation>Inloggen...</translation>
    </message>
    <message>
        <source>Authenticating...</source>
        <translation>Authenticeren...</translation>
    </message>
    <message>
        <source>Successfully signed in!</source>
        <translation>Ingelogd!</translation>
    </message>
    <message>
        <source>Your LastPass account is now connected to Tessaravine.

Your device has been marked as trusted, so you won&apos;t need to approve again for 30 days.</source>
        <translation>Je LastPass-account is nu gekoppeld aan Tessaravine.

Je apparaat is gemarkeerd als vertrouwd, dus je hoeft 30 dagen lang niet opnieuw goed te keuren.</translation>
    </message>
    <message>
        <source>Two-Factor Authentication</source>
        <translation>Tweestapsverificatie</translation>
    </message>
    <message>
        <source>Enter your 6-digit authentication code:</source>
        <translation>Voer je verificatiecode van 6 cijfers in:</translation>
    </message>
    <message>
        <source>Two-factor authentication cancelled</source>
        <translation>Tweestapsverificatie geannuleerd</translation>
    </message>
    <message>
        <source>📱 Approve on Phone</source>
        <translation>📱 Goedkeuren op telefoon</translation>
    </message>
    <message>
        <source>Check your LastPass Authenticator app!</source>
        <translation>Bekijk je LastPass Authenticator-app!</translation>
    </message>
    <message>
        <source>A push notification has been sent to your phone.

Open the LastPass Authenticator app and tap &quot;Approve&quot; to complete sign-in.

This dialog will close automatically when approved.</source>
        <translation>Er is een pushmelding naar je telefoon gestuurd.

Open de LastPass Authenticator-app en tik op &apos;Goedkeuren&apos; om het inloggen te voltooien.

Dit venster sluit automatisch na goedkeuring.</translation>
    </message>
    <message>
        <source>Login cancelled</source>
        <translation>Inloggen geannuleerd</translation>
    </message>
</context>
<context>
    <name>LoginDialog</name>
    <message>
        <source>Log in to Tessaravine</source>
        <translation>Inloggen bij Tessaravine</translation>
    </message>
    <message>
        <source>Log in or Register</source>
        <translation>Inloggen of registreren</translation>
    </message>
    <message>
        <source>We&apos;ll send a verification code to your email.</source>
        <translation>We sturen een verificatiecode naar je e-mailadres.</translation>
    </message>
    <message>
        <source>Enter your email address</source>
        <translation>Voer je e-mailadres in</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Doorgaan</translation>
    </message>
    <message>
        <source>Enter Verification Code</source>
        <translation>Verificatiecode invoeren</translation>
    </message>
    <message>
        <source>6-digit code</source>
        <translation>Code van 6 cijfers</translation>
    </message>
    <message>
        <source>Verify</source>
        <translation>Verifiëren</translation>
    </message>
    <message>
        <source>Resend code</source>
        <translation>Code opnieuw sturen</translation>
    </message>
    <message>
        <source>Please enter a valid email address.</source>
        <translation>Voer een geldig e-mailadres in.</translation>
    </message>
    <message>
        <source>Code resent.</source>
        <translation>Code opnieuw verstuurd.</translation>
    </message>
    <message>
        <source>Sending...</source>
        <translation>Verzenden...</translation>
    </message>
    <message>
        <source>Verifying...</source>
        <translation>Verifiëren...</translation>
    </message>
    <message>
        <source>A 6-digit code was sent to %1</source>
        <translation>Er is een code van 6 cijfers gestuurd naar %1</translation>
    </message>
    <message>
        <source>expired</source>
        <extracomment>Looked for inside the server&apos;s message &quot;Code expired. Please request a new one.&quot; (context AccountManager): use the very word of that translation.</extracomment>
        <translation>verlopen</translation>
    </message>
</context>
<context>
    <name>MainTabBar</name>
    <message>
        <source>New Session</source>
        <translation>Nieuwe sessie</translation>
    </message>
    <message>
        <source>New Tab</source>
        <translation>Nieuw tabblad</translation>
    </message>
    <message>
        <source>Pop out to floating window</source>
        <translation>Loskoppelen naar zwevend venster</translation>
    </message>
    <message>
        <source>Show floating window</source>
        <translation>Zwevend venster tonen</translation>
    </message>
    <message>
        <source>Pop out</source>
        <translation>Loskoppelen</translation>
    </message>
    <message>
        <source>Launch in default browser</source>
        <translation>Openen in standaardbrowser</translation>
    </message>
    <message>
        <source>Pop out as Tessaravine window</source>
        <translation>Loskoppelen als Tessaravine-venster</translation>
    </message>
    <message>
        <source>Pop out group</source>
        <translation>Groep loskoppelen</translation>
    </message>
    <message>
        <source>Stop Recording</source>
        <translation>Opname stoppen</translation>
    </message>
    <message>
        <source>Start Recording</source>
        <translation>Opname starten</translation>
    </message>
    <message>
        <source>Show Time Tracking Panel</source>
        <translation>Tijdregistratiepaneel tonen</translation>
    </message>
    <message>
        <source>Collapse Time Tracking Panel</source>
        <translation>Tijdregistratiepaneel samenvouwen</translation>
    </message>
    <message>
        <source>Hide Time Tracking Panel</source>
        <translation>Tijdregistratiepaneel verbergen</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Naamloos</translation>
    </message>
    <message>
        <source>Fill password (LastPass)</source>
        <translation>Wachtwoord invullen (LastPass)</translation>
    </message>
    <message>
        <source>Fill password (LastPass)
Right-click to search the vault</source>
        <translation>Wachtwoord invullen (LastPass)
Klik met rechts om in de kluis te zoeken</translation>
    </message>
    <message>
        <source>Tab Groups</source>
        <translation>Tabbladgroepen</translation>
    </message>
    <message>
        <source>Reasoning effort for the session (claude --effort)</source>
        <translation>Denkniveau voor de sessie (claude --effort)</translation>
    </message>
    <message>
        <source>Skip perms</source>
        <translation>Rechten overslaan</translation>
    </message>
    <message>
        <source>Pass --dangerously-skip-permissions to claude — new sessions won&apos;t ask before running tools. Use at your own risk.</source>
        <translation>Geeft --dangerously-skip-permissions door aan claude: nieuwe sessies vragen niets meer voordat ze tools uitvoeren. Gebruik op eigen risico.</translation>
    </message>
    <message>
        <source>More tabs</source>
        <translation>Meer tabbladen</translation>
    </message>
    <message>
        <source>Capture to Project</source>
        <translation>Vastleggen in project</translation>
    </message>
    <message>
        <source>Claude Assistant</source>
        <translation>Claude-assistent</translation>
    </message>
    <message>
        <source>Email Assistant — Claude triages your inbox</source>
        <translation>E-mailassistent: Claude sorteert je inbox</translation>
    </message>
    <message>
        <source>Fill password (Bitwarden)</source>
        <translation>Wachtwoord invullen (Bitwarden)</translation>
    </message>
    <message>
        <source>Password Vaults</source>
        <translation>Wachtwoordkluizen</translation>
    </message>
    <message>
        <source>Project Time Tracker</source>
        <translation>Tijdregistratie voor projecten</translation>
    </message>
    <message>
        <source>D</source>
        <translation>D</translation>
    </message>
    <message>
        <source>H</source>
        <translation>U</translation>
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
        <translation>Opname starten/stoppen</translation>
    </message>
    <message>
        <source>Time Tracking Panel</source>
        <translation>Tijdregistratiepaneel</translation>
    </message>
    <message>
        <source>Active media</source>
        <translation>Actieve media</translation>
    </message>
    <message>
        <source>Open in default browser</source>
        <translation>Openen in standaardbrowser</translation>
    </message>
    <message>
        <source>Name this group</source>
        <translation>Geef deze groep een naam</translation>
    </message>
    <message>
        <source>Edit group...</source>
        <translation>Groep bewerken...</translation>
    </message>
    <message>
        <source>Close group</source>
        <translation>Groep sluiten</translation>
    </message>
    <message numerus="yes">
        <source>%n tab(s) with active media</source>
        <translation>
            <numerusform>%n tabblad met actieve media</numerusform>
            <numerusform>%n tabbladen met actieve media</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ManageProjectsDialog</name>
    <message>
        <source>Manage Projects</source>
        <translation>Projecten beheren</translation>
    </message>
    <message>
        <source>Uncheck a project to hide it from the panel.
Hidden projects keep all their data.</source>
        <translation>Vink een project uit om het in het paneel te verbergen.
Verborgen projecten behouden al hun gegevens.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Sluiten</translation>
    </message>
</context>
<context>
    <name>NavBar</name>
    <message>
        <source>Enter URL or search...</source>
        <translation>Voer een URL in of zoek...</translation>
    </message>
    <message>
        <source>Add bookmark</source>
        <translation>Bladwijzer toevoegen</translation>
    </message>
    <message>
        <source>Install This Extension</source>
        <translation>Deze extensie installeren</translation>
    </message>
    <message>
        <source>Installing...</source>
        <translation>Installeren...</translation>
    </message>
</context>
<context>
    <name>OnboardingTourController</name>
    <message>
        <source>Your profiles live here. Each one is its own browser identity — separate cookies, history, and extensions.</source>
        <translation>Hier staan uw profielen. Elk profiel is een eigen browseridentiteit – met eigen cookies, geschiedenis en extensies.</translation>
    </message>
    <message>
        <source>Assign apps to each profile. Click to launch them in that profile&apos;s isolated browser.</source>
        <translation>Wijs apps toe aan elk profiel. Klik om ze te starten in de afgeschermde browser van dat profiel.</translation>
    </message>
    <message>
        <source>Browser tabs work like you&apos;d expect — but they belong to whichever profile is selected.</source>
        <translation>Tabbladen werken zoals u gewend bent – maar ze horen bij het profiel dat is geselecteerd.</translation>
    </message>
    <message>
        <source>Your address bar, navigation controls, and bookmark button.</source>
        <translation>Uw adresbalk, de navigatieknoppen en de bladwijzerknop.</translation>
    </message>
    <message>
        <source>Bookmarks sync from your Chrome profiles. Each Tessaravine profile can link to a different Chrome profile.</source>
        <translation>Bladwijzers worden gesynchroniseerd vanuit uw Chrome-profielen. Elk Tessaravine-profiel kan aan een ander Chrome-profiel worden gekoppeld.</translation>
    </message>
    <message>
        <source>Track time across projects. Hit play to start a timer, and it&apos;ll keep running even when you switch profiles.</source>
        <translation>Registreer tijd voor uw projecten. Start een timer met één klik; hij blijft lopen, ook als u van profiel wisselt.</translation>
    </message>
    <message>
        <source>Manage your projects, view usage history, and export timesheets from this panel.</source>
        <translation>Beheer uw projecten, bekijk de gebruiksgeschiedenis en exporteer urenstaten vanuit dit paneel.</translation>
    </message>
    <message>
        <source>Your AI assistant. Chat with Claude right inside Tessaravine — it can see your tabs and help you work.</source>
        <translation>Uw AI-assistent. Chat met Claude direct in Tessaravine – hij ziet uw tabbladen en helpt u bij uw werk.</translation>
    </message>
</context>
<context>
    <name>OnboardingTourOverlay</name>
    <message>
        <source>%1 of %2</source>
        <extracomment>the tour&apos;s step counter: step %1 of %2 steps</extracomment>
        <translation>%1 van %2</translation>
    </message>
    <message>
        <source>Got it!</source>
        <translation>Begrepen!</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Volgende</translation>
    </message>
    <message>
        <source>Skip Tour</source>
        <translation>Rondleiding overslaan</translation>
    </message>
</context>
<context>
    <name>PagesPart</name>
    <message>
        <source>No email account is connected. Connect one with “Connect Gmail” in the assistant panel, then check again.</source>
        <translation>Er is geen e-mailaccount gekoppeld. Koppel er een met ‘Gmail koppelen’ in het assistentpaneel en controleer daarna opnieuw.</translation>
    </message>
    <message>
        <source>Check Email</source>
        <translation>E-mail controleren</translation>
    </message>
    <message>
        <source>Sign In to Claude</source>
        <translation>Inloggen bij Claude</translation>
    </message>
</context>
<context>
    <name>PasswordManagerService</name>
    <message>
        <source>LastPass CLI not found</source>
        <translation>LastPass-CLI niet gevonden</translation>
    </message>
    <message>
        <source>Invalid email or master password</source>
        <translation>Ongeldig e-mailadres of hoofdwachtwoord</translation>
    </message>
    <message>
        <source>No pending 2FA</source>
        <translation>Geen openstaande tweestapsverificatie</translation>
    </message>
    <message>
        <source>Login failed</source>
        <translation>Inloggen mislukt</translation>
    </message>
    <message>
        <source>Network error. Please check your internet connection.</source>
        <translation>Netwerkfout. Controleer je internetverbinding.</translation>
    </message>
    <message>
        <source>Bitwarden CLI not found</source>
        <translation>Bitwarden-CLI niet gevonden</translation>
    </message>
    <message>
        <source>Invalid email or password</source>
        <translation>Ongeldig e-mailadres of wachtwoord</translation>
    </message>
    <message>
        <source>No pending device verification</source>
        <translation>Geen openstaande apparaatverificatie</translation>
    </message>
    <message>
        <source>Invalid master password</source>
        <translation>Ongeldig hoofdwachtwoord</translation>
    </message>
    <message>
        <source>No pending login</source>
        <translation>Geen openstaande inlogpoging</translation>
    </message>
    <message>
        <source>Invalid verification code</source>
        <translation>Ongeldige verificatiecode</translation>
    </message>
    <message>
        <source>Failed to start LastPass CLI</source>
        <translation>Kan de LastPass-CLI niet starten</translation>
    </message>
    <message>
        <source>Login timed out</source>
        <translation>Time-out bij inloggen</translation>
    </message>
    <message>
        <source>Invalid password</source>
        <translation>Ongeldig wachtwoord</translation>
    </message>
    <message>
        <source>Email not found</source>
        <translation>E-mailadres niet gevonden</translation>
    </message>
    <message>
        <source>Login failed: </source>
        <translation>Inloggen mislukt: </translation>
    </message>
    <message>
        <source>Unknown Bitwarden status: </source>
        <translation>Onbekende Bitwarden-status: </translation>
    </message>
</context>
<context>
    <name>ProfileDialog</name>
    <message>
        <source>Create Profile</source>
        <translation>Profiel maken</translation>
    </message>
    <message>
        <source>Edit Profile</source>
        <translation>Profiel bewerken</translation>
    </message>
    <message>
        <source>Create New Profile</source>
        <translation>Nieuw profiel maken</translation>
    </message>
    <message>
        <source>Edit Profile (%1)</source>
        <extracomment>%1 is the profile&apos;s e-mail address</extracomment>
        <translation>Profiel bewerken (%1)</translation>
    </message>
    <message>
        <source>Profile Name</source>
        <translation>Profielnaam</translation>
    </message>
    <message>
        <source>Enter name...</source>
        <translation>Voer een naam in...</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>you@example.com</source>
        <translation>jij@voorbeeld.nl</translation>
    </message>
    <message>
        <source>Choose Color</source>
        <translation>Kleur kiezen</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Positie</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
    <message>
        <source>Save Changes</source>
        <translation>Wijzigingen opslaan</translation>
    </message>
    <message>
        <source>Delete Profile</source>
        <translation>Profiel verwijderen</translation>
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
        <translation>Andere webmailprovider</translation>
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
        <translation>Gebruikt door %1</translation>
    </message>
    <message>
        <source>a profile</source>
        <translation>een profiel</translation>
    </message>
    <message>
        <source>Click to change avatar</source>
        <translation>Klik om de avatar te wijzigen</translation>
    </message>
    <message>
        <source>Click to upload an avatar</source>
        <translation>Klik om een avatar te uploaden</translation>
    </message>
    <message>
        <source>App Order</source>
        <translation>Volgorde van apps</translation>
    </message>
    <message>
        <source>Detecting email provider...</source>
        <translation>E-mailprovider detecteren...</translation>
    </message>
    <message>
        <source>Could not detect provider — please select:</source>
        <translation>Kan provider niet detecteren. Selecteer er een:</translation>
    </message>
    <message>
        <source>Detected: %1</source>
        <extracomment>%1 is the e-mail provider found for the address, such as &quot;Gmail&quot; or &quot;Outlook&quot;</extracomment>
        <translation>Gedetecteerd: %1</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this profile?</source>
        <translation>Weet je zeker dat je dit profiel wilt verwijderen?</translation>
    </message>
    <message>
        <source>Choose Avatar Image</source>
        <translation>Avatarafbeelding kiezen</translation>
    </message>
    <message>
        <source>Images (*.png *.jpg *.jpeg *.gif *.bmp *.webp)</source>
        <translation>Afbeeldingen (*.png *.jpg *.jpeg *.gif *.bmp *.webp)</translation>
    </message>
    <message>
        <source>Invalid Image</source>
        <translation>Ongeldige afbeelding</translation>
    </message>
    <message>
        <source>The selected file could not be read as an image.</source>
        <translation>Het geselecteerde bestand kan niet als afbeelding worden gelezen.</translation>
    </message>
    <message>
        <source>Select a provider</source>
        <translation>Selecteer een provider</translation>
    </message>
</context>
<context>
    <name>ProfileSidebar</name>
    <message>
        <source>Remove from sidebar</source>
        <translation>Verwijderen uit zijbalk</translation>
    </message>
    <message>
        <source>Add Application</source>
        <translation>Applicatie toevoegen</translation>
    </message>
    <message>
        <source>Edit Profile</source>
        <translation>Profiel bewerken</translation>
    </message>
    <message>
        <source>Delete Profile</source>
        <translation>Profiel verwijderen</translation>
    </message>
    <message>
        <source>Delete &quot;%1&quot;?</source>
        <translation>&quot;%1&quot; verwijderen?</translation>
    </message>
    <message>
        <source>This will remove the profile and all its apps. Your Google account data will not be affected.</source>
        <translation>Hiermee worden het profiel en al zijn apps verwijderd. De gegevens van je Google-account blijven ongewijzigd.</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>Opnieuw laden</translation>
    </message>
    <message>
        <source>Open as Browser Tab</source>
        <translation>Openen als browsertabblad</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Naam wijzigen</translation>
    </message>
    <message>
        <source>Edit URL…</source>
        <translation>URL bewerken…</translation>
    </message>
    <message>
        <source>Unpin</source>
        <translation>Losmaken</translation>
    </message>
    <message>
        <source>Pin current page</source>
        <translation>Huidige pagina vastzetten</translation>
    </message>
    <message>
        <source>Add current page as App</source>
        <translation>Huidige pagina toevoegen als app</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Sluiten</translation>
    </message>
    <message>
        <source>Remove %1</source>
        <extracomment>%1 is the app&apos;s name</extracomment>
        <translation>%1 verwijderen</translation>
    </message>
    <message>
        <source>Rename App</source>
        <translation>Naam van app wijzigen</translation>
    </message>
    <message>
        <source>Enter new name:</source>
        <translation>Voer een nieuwe naam in:</translation>
    </message>
    <message>
        <source>Edit App URL</source>
        <translation>URL van app bewerken</translation>
    </message>
    <message>
        <source>App URL:</source>
        <translation>URL van app:</translation>
    </message>
    <message>
        <source>Remove App</source>
        <translation>App verwijderen</translation>
    </message>
    <message>
        <source>Remove %1 from this profile?</source>
        <translation>%1 uit dit profiel verwijderen?</translation>
    </message>
    <message>
        <source>This will not affect your data in the app.</source>
        <translation>Je gegevens in de app blijven ongewijzigd.</translation>
    </message>
    <message>
        <source>beta</source>
        <translation>bèta</translation>
    </message>
    <message>
        <source>+ Add Profile</source>
        <translation>+ Profiel toevoegen</translation>
    </message>
    <message>
        <source>Add Profile</source>
        <translation>Profiel toevoegen</translation>
    </message>
    <message>
        <source>Collapse sidebar</source>
        <translation>Zijbalk samenvouwen</translation>
    </message>
    <message>
        <source>Expand sidebar</source>
        <translation>Zijbalk uitvouwen</translation>
    </message>
    <message>
        <source>Tidewrangler</source>
        <translation>Tidewrangler</translation>
    </message>
    <message>
        <source>Relay connected</source>
        <translation>Relay verbonden</translation>
    </message>
    <message>
        <source>Relay disconnected</source>
        <translation>Relay niet verbonden</translation>
    </message>
    <message>
        <source>Open in browser tab</source>
        <translation>Openen in browsertabblad</translation>
    </message>
    <message>
        <source>Add app</source>
        <translation>App toevoegen</translation>
    </message>
</context>
<context>
    <name>ProjectWindow</name>
    <message>
        <source>Paste captured material here — it lands in this project&apos;s inbox.</source>
        <translation>Plak hier vastgelegd materiaal: het komt in de inbox van dit project terecht.</translation>
    </message>
    <message>
        <source>Add to Inbox</source>
        <translation>Toevoegen aan inbox</translation>
    </message>
    <message>
        <source>Ask Claude about this project...</source>
        <translation>Vraag Claude iets over dit project...</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Verzenden</translation>
    </message>
    <message>
        <source>Inbox</source>
        <translation>Inbox</translation>
    </message>
    <message>
        <source>Documents</source>
        <translation>Documenten</translation>
    </message>
    <message>
        <source>Sheets</source>
        <translation>Spreadsheets</translation>
    </message>
    <message>
        <source>Diagrams</source>
        <translation>Diagrammen</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notities</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Afbeeldingen</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <extracomment>a section of the project tree: %1 its name (&quot;Inbox&quot;), %2 how many files it holds</extracomment>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Claude CLI not found. Install Claude Code to chat in this project.</source>
        <translation>Claude-CLI niet gevonden. Installeer Claude Code om in dit project te chatten.</translation>
    </message>
    <message>
        <source>Claude error (exit %1): %2</source>
        <translation>Claude-fout (afsluitcode %1): %2</translation>
    </message>
    <message>
        <source>Claude returned an empty response. Try again.</source>
        <translation>Claude gaf een leeg antwoord. Probeer het opnieuw.</translation>
    </message>
    <message>
        <source>Claude Code could not be started.</source>
        <translation>Claude Code kan niet worden gestart.</translation>
    </message>
    <message>
        <source>Claude did not answer in time, so the run was stopped. Try again.</source>
        <translation>Claude antwoordde niet op tijd, dus de uitvoering is gestopt. Probeer het opnieuw.</translation>
    </message>
    <message>
        <source>&amp;Project</source>
        <translation>&amp;Project</translation>
    </message>
    <message>
        <source>&amp;Rename...</source>
        <translation>Naam &amp;wijzigen...</translation>
    </message>
    <message>
        <source>&amp;Delete...</source>
        <translation>&amp;Verwijderen...</translation>
    </message>
    <message>
        <source>Rename Project</source>
        <translation>Naam van project wijzigen</translation>
    </message>
    <message>
        <source>New name:</source>
        <translation>Nieuwe naam:</translation>
    </message>
    <message>
        <source>Delete Project</source>
        <translation>Project verwijderen</translation>
    </message>
    <message>
        <source>Delete the project “%1”?</source>
        <translation>Het project ‘%1’ verwijderen?</translation>
    </message>
    <message>
        <source>Its folder, with every note and capture in it, is moved to the trash.</source>
        <translation>De map, met alle notities en vastleggingen erin, wordt naar de prullenbak verplaatst.</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Verwijderen</translation>
    </message>
</context>
<context>
    <name>ProjectsPart</name>
    <message>
        <source>Projects</source>
        <translation>Projecten</translation>
    </message>
    <message>
        <source>New Project...</source>
        <translation>Nieuw project...</translation>
    </message>
    <message>
        <source>New Project</source>
        <translation>Nieuw project</translation>
    </message>
    <message>
        <source>Project name:</source>
        <translation>Projectnaam:</translation>
    </message>
    <message>
        <source>(untitled)</source>
        <translation>(naamloos)</translation>
    </message>
</context>
<context>
    <name>ScreenPicker</name>
    <message>
        <source>Screen Sharing</source>
        <translation>Scherm delen</translation>
    </message>
    <message>
        <source>Share your screen?</source>
        <translation>Je scherm delen?</translation>
    </message>
    <message>
        <source>The page asks to see what is on your screen.</source>
        <translation>De pagina vraagt om te zien wat er op je scherm staat.</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Delen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Scherm</translation>
    </message>
    <message>
        <source>%1
%2 × %3 at %4, %5</source>
        <translation>%1
%2 × %3 op %4, %5</translation>
    </message>
    <message>
        <source>No display found</source>
        <translation>Geen scherm gevonden</translation>
    </message>
</context>
<context>
    <name>SettingsDialog</name>
    <message>
        <source>Settings</source>
        <translation>Instellingen</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation>Profielen</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Weergave</translation>
    </message>
    <message>
        <source>Time Tracking</source>
        <translation>Tijdregistratie</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Over</translation>
    </message>
    <message>
        <source>Log in to sync your profiles, apps, and settings across devices.</source>
        <translation>Log in om je profielen, apps en instellingen op al je apparaten te synchroniseren.</translation>
    </message>
    <message>
        <source>Log in / Register</source>
        <translation>Inloggen / Registreren</translation>
    </message>
    <message>
        <source>Log Out</source>
        <translation>Uitloggen</translation>
    </message>
    <message>
        <source>Are you sure you want to log out?</source>
        <translation>Weet je zeker dat je wilt uitloggen?</translation>
    </message>
    <message>
        <source>Browser Profiles</source>
        <translation>Browserprofielen</translation>
    </message>
    <message>
        <source>+ Create Profile</source>
        <translation>+ Profiel maken</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bewerken</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Verwijderen</translation>
    </message>
    <message>
        <source>Delete Profile</source>
        <translation>Profiel verwijderen</translation>
    </message>
    <message>
        <source>Delete profile &quot;%1&quot;?

This will remove all tabs and apps for this profile.</source>
        <translation>Profiel &quot;%1&quot; verwijderen?

Hiermee worden alle tabbladen en apps van dit profiel verwijderd.</translation>
    </message>
    <message>
        <source>Display Settings</source>
        <translation>Weergave-instellingen</translation>
    </message>
    <message>
        <source>Dark mode</source>
        <translation>Donkere modus</translation>
    </message>
    <message>
        <source>Show bookmark bar</source>
        <translation>Bladwijzerbalk tonen</translation>
    </message>
    <message>
        <source>Shatter transition effect</source>
        <translation>Overgangseffect met scherven</translation>
    </message>
    <message>
        <source>Colored profile outline</source>
        <translation>Gekleurde profielrand</translation>
    </message>
    <message>
        <source>Show Tidewrangler in sidebar</source>
        <translation>Tidewrangler tonen in zijbalk</translation>
    </message>
    <message>
        <source>Menu size</source>
        <translation>Menugrootte</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>Klein</translation>
    </message>
    <message>
        <source>Large</source>
        <translation>Groot</translation>
    </message>
    <message>
        <source>New tab page URL</source>
        <translation>URL van nieuwe-tabbladpagina</translation>
    </message>
    <message>
        <source>Time Tracking Settings</source>
        <translation>Instellingen voor tijdregistratie</translation>
    </message>
    <message>
        <source>Track time spent in apps</source>
        <translation>Tijd in apps registreren</translation>
    </message>
    <message>
        <source>When enabled, Tessaravine records which apps, tabs, and games you use and for how long.</source>
        <translation>Als dit aanstaat, registreert Tessaravine welke apps, tabbladen en games je gebruikt en hoelang.</translation>
    </message>
    <message>
        <source>Mark as idle after</source>
        <translation>Als inactief markeren na</translation>
    </message>
    <message>
        <source> minutes of inactivity</source>
        <translation> minuten zonder activiteit</translation>
    </message>
    <message>
        <source>Don&apos;t idle while media is playing</source>
        <translation>Niet als inactief markeren tijdens het afspelen van media</translation>
    </message>
    <message>
        <source>Keeps tracking active when a video or audio is playing (e.g. YouTube, Spotify).</source>
        <translation>Houdt de registratie actief als er video of audio wordt afgespeeld (bijv. YouTube, Spotify).</translation>
    </message>
</context>
<context>
    <name>Tessaravine</name>
    <message>
        <source>Unnamed group</source>
        <translation>Naamloze groep</translation>
    </message>
    <message>
        <source>Time Tracking</source>
        <translation>Tijdregistratie</translation>
    </message>
    <message>
        <source>Projects</source>
        <translation>Projecten</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Over</translation>
    </message>
    <message>
        <source>Pinned to: %1</source>
        <extracomment>%1 is the web address the app is pinned to</extracomment>
        <translation>Vastgezet op: %1</translation>
    </message>
    <message>
        <source>Add as App</source>
        <translation>Toevoegen als app</translation>
    </message>
    <message>
        <source>App name:</source>
        <translation>Naam van app:</translation>
    </message>
    <message>
        <source>Add to new group</source>
        <translation>Toevoegen aan nieuwe groep</translation>
    </message>
    <message>
        <source>Add to existing group</source>
        <translation>Toevoegen aan bestaande groep</translation>
    </message>
    <message>
        <source>Remove from group</source>
        <translation>Verwijderen uit groep</translation>
    </message>
    <message>
        <source>Tessaravine</source>
        <translation>Tessaravine</translation>
    </message>
    <message>
        <source>Welcome to Tessaravine</source>
        <translation>Welkom bij Tessaravine</translation>
    </message>
    <message>
        <source>Gather your web apps by profile. Each profile keeps its own sign-ins.</source>
        <translation>Bundel je web-apps per profiel. Elk profiel houdt zijn eigen aanmeldingen bij.</translation>
    </message>
    <message>
        <source>Create Profile</source>
        <translation>Profiel maken</translation>
    </message>
    <message>
        <source>Log in / Register</source>
        <translation>Inloggen / Registreren</translation>
    </message>
    <message>
        <source>Log out</source>
        <translation>Uitloggen</translation>
    </message>
    <message>
        <source>&amp;Tessaravine</source>
        <translation>&amp;Tessaravine</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>Instellingen…</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Afsluiten</translation>
    </message>
    <message>
        <source>Show Tessaravine</source>
        <translation>Tessaravine tonen</translation>
    </message>
    <message>
        <source>Logged in as %1</source>
        <translation>Ingelogd als %1</translation>
    </message>
    <message>
        <source>New Tab</source>
        <translation>Nieuw tabblad</translation>
    </message>
    <message>
        <source>Show Tour</source>
        <translation>Rondleiding tonen</translation>
    </message>
    <message>
        <source>The tour walks through a profile&apos;s window. Create a profile first, then choose Show Tour again.</source>
        <translation>De rondleiding loopt door het venster van een profiel. Maak eerst een profiel en kies daarna opnieuw ‘Rondleiding tonen’.</translation>
    </message>
</context>
<context>
    <name>TimePart</name>
    <message>
        <source>Time Tracking</source>
        <translation>Tijdregistratie</translation>
    </message>
    <message>
        <source>There is no project to record time for. Create one with “+ New Project” in the Time Tracking panel, then press record again.</source>
        <translation>Er is geen project om tijd voor te registreren. Maak er een aan met ‘+ Nieuw project’ in het tijdregistratiepaneel en druk daarna opnieuw op opnemen.</translation>
    </message>
    <message>
        <source>Export Complete</source>
        <translation>Exporteren voltooid</translation>
    </message>
    <message>
        <source>Time data exported to:
%1</source>
        <translation>Tijdgegevens geëxporteerd naar:
%1</translation>
    </message>
    <message>
        <source>Export Failed</source>
        <translation>Exporteren mislukt</translation>
    </message>
    <message>
        <source>Could not export time data. Make sure you&apos;re logged in and have an internet connection.</source>
        <translation>Kan de tijdgegevens niet exporteren. Zorg dat je bent ingelogd en een internetverbinding hebt.</translation>
    </message>
    <message>
        <source>Time Check-In</source>
        <translation>Tijdcontrole</translation>
    </message>
    <message>
        <source>Are you still working on &quot;%1&quot;?</source>
        <translation>Werk je nog aan &quot;%1&quot;?</translation>
    </message>
    <message>
        <source>Click Yes to continue tracking, or No to stop the timer.
Auto-stops in %1 seconds if no response.</source>
        <translation>Klik op Ja om door te gaan met registreren of op Nee om de timer te stoppen.
Stopt automatisch over %1 seconden als er geen reactie komt.</translation>
    </message>
</context>
<context>
    <name>TimeTrackingDialog</name>
    <message>
        <source>Time Project</source>
        <translation>Tijdproject</translation>
    </message>
    <message>
        <source>Create Time Project</source>
        <translation>Tijdproject maken</translation>
    </message>
    <message>
        <source>Project name</source>
        <translation>Projectnaam</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Naam:</translation>
    </message>
    <message>
        <source>Optional description</source>
        <translation>Optionele beschrijving</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Beschrijving:</translation>
    </message>
    <message>
        <source>Global</source>
        <translation>Algemeen</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profiel</translation>
    </message>
    <message>
        <source>App</source>
        <translation>App</translation>
    </message>
    <message>
        <source>Scope:</source>
        <translation>Bereik:</translation>
    </message>
    <message>
        <source>Profile:</source>
        <translation>Profiel:</translation>
    </message>
    <message>
        <source>App:</source>
        <translation>App:</translation>
    </message>
    <message>
        <source> hrs</source>
        <translation> u</translation>
    </message>
    <message>
        <source> min</source>
        <translation> min</translation>
    </message>
    <message>
        <source>Check-in:</source>
        <translation>Controle na:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Opslaan</translation>
    </message>
    <message>
        <source>Edit Time Tracking Project</source>
        <translation>Tijdregistratieproject bewerken</translation>
    </message>
</context>
<context>
    <name>TimeTrackingPanel</name>
    <message>
        <source>Global</source>
        <translation>Algemeen</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profiel</translation>
    </message>
    <message>
        <source>App</source>
        <translation>App</translation>
    </message>
    <message>
        <source>Time Tracking</source>
        <translation>Tijdregistratie</translation>
    </message>
    <message>
        <source>Manage projects</source>
        <translation>Projecten beheren</translation>
    </message>
    <message>
        <source>Projects</source>
        <translation>Projecten</translation>
    </message>
    <message>
        <source>Usage</source>
        <translation>Gebruik</translation>
    </message>
    <message>
        <source>+ New Project</source>
        <translation>+ Nieuw project</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Vandaag</translation>
    </message>
    <message>
        <source>View History</source>
        <translation>Geschiedenis bekijken</translation>
    </message>
    <message>
        <source>Export Data</source>
        <translation>Gegevens exporteren</translation>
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
        <translation>%1u %2m %3s</translation>
    </message>
    <message>
        <source>No projects yet.
Click &apos;+ New Project&apos; to start tracking.</source>
        <translation>Nog geen projecten.
Klik op &apos;+ Nieuw project&apos; om te beginnen met registreren.</translation>
    </message>
    <message>
        <source>Add manual time</source>
        <translation>Handmatig tijd toevoegen</translation>
    </message>
    <message>
        <source>Edit project</source>
        <translation>Project bewerken</translation>
    </message>
    <message>
        <source>Hide from panel</source>
        <translation>Verbergen in paneel</translation>
    </message>
    <message>
        <source>Hide history</source>
        <translation>Geschiedenis verbergen</translation>
    </message>
    <message>
        <source>Show history</source>
        <translation>Geschiedenis tonen</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stoppen</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Starten</translation>
    </message>
    <message>
        <source>now</source>
        <translation>nu</translation>
    </message>
    <message>
        <source>No time entries yet</source>
        <translation>Nog geen tijdregistraties</translation>
    </message>
    <message>
        <source>This Week</source>
        <translation>Deze week</translation>
    </message>
    <message>
        <source>Earlier (view history)</source>
        <translation>Eerder (geschiedenis bekijken)</translation>
    </message>
    <message>
        <source>No usage data for %1.</source>
        <extracomment>%1 is &quot;today&quot; or a date such as &quot;Mar 14&quot;</extracomment>
        <translation>Geen gebruiksgegevens voor %1.</translation>
    </message>
    <message>
        <source>today</source>
        <translation>vandaag</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Onbekend</translation>
    </message>
    <message>
        <source> active</source>
        <translation> actief</translation>
    </message>
</context>
<context>
    <name>VantrelReporter</name>
    <message>
        <source>%1 limit reached</source>
        <extracomment>a desktop notification: %1 is the name of the usage limit</extracomment>
        <translation>Limiet voor %1 bereikt</translation>
    </message>
    <message>
        <source>%1 approaching limit (%2%)</source>
        <extracomment>a desktop notification: %1 is the name of the usage limit, %2 the percentage of it used so far (followed by a percent sign)</extracomment>
        <translation>%1 nadert limiet (%2%)</translation>
    </message>
</context>
<context>
    <name>VaultEntryDetails</name>
    <message>
        <source>‹ Back</source>
        <translation>‹ Terug</translation>
    </message>
    <message>
        <source>Fill on this page</source>
        <translation>Op deze pagina invullen</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopiëren</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Gekopieerd</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Wachtwoord</translation>
    </message>
    <message>
        <source>Reveal</source>
        <translation>Tonen</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Verbergen</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notities</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Groep</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Gebruikersnaam</translation>
    </message>
    <message>
        <source>Last modified</source>
        <translation>Laatst gewijzigd</translation>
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
        <translation>LastPass-CLI niet gevonden.</translation>
    </message>
    <message>
        <source>Your LastPass session has expired.

Would you like to log in again?</source>
        <translation>Je LastPass-sessie is verlopen.

Wil je opnieuw inloggen?</translation>
    </message>
    <message>
        <source>Navigate to a website first to fill passwords.</source>
        <translation>Ga eerst naar een website om wachtwoorden in te vullen.</translation>
    </message>
    <message>
        <source>Syncing with LastPass...</source>
        <translation>Synchroniseren met LastPass...</translation>
    </message>
    <message>
        <source>Could not retrieve credentials.</source>
        <translation>Kan de inloggegevens niet ophalen.</translation>
    </message>
    <message>
        <source>Bitwarden</source>
        <translation>Bitwarden</translation>
    </message>
    <message>
        <source>Bitwarden CLI not found.</source>
        <translation>Bitwarden-CLI niet gevonden.</translation>
    </message>
    <message>
        <source>Your Bitwarden vault is locked.

Would you like to unlock it now?</source>
        <translation>Je Bitwarden-kluis is vergrendeld.

Wil je deze nu ontgrendelen?</translation>
    </message>
    <message>
        <source>No active browser to fill credentials.</source>
        <translation>Geen actieve browser om inloggegevens in te vullen.</translation>
    </message>
    <message>
        <source>Navigate to a login page first.</source>
        <translation>Ga eerst naar een inlogpagina.</translation>
    </message>
    <message>
        <source>Syncing with Bitwarden...</source>
        <translation>Synchroniseren met Bitwarden...</translation>
    </message>
    <message>
        <source>Searching for passwords...</source>
        <translation>Wachtwoorden zoeken...</translation>
    </message>
    <message>
        <source>No saved passwords found for %1</source>
        <translation>Geen opgeslagen wachtwoorden gevonden voor %1</translation>
    </message>
</context>
<context>
    <name>VaultPopup</name>
    <message>
        <source>Refresh Vault</source>
        <translation>Kluis vernieuwen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Sluiten</translation>
    </message>
    <message>
        <source>Search vault…</source>
        <translation>Kluis doorzoeken…</translation>
    </message>
    <message>
        <source>(no username)</source>
        <translation>(geen gebruikersnaam)</translation>
    </message>
    <message>
        <source>Show details</source>
        <translation>Details tonen</translation>
    </message>
    <message>
        <source>No matches</source>
        <translation>Geen overeenkomsten</translation>
    </message>
    <message>
        <source>Sync failed: saved vault</source>
        <translation>Synchronisatie mislukt: opgeslagen kluis</translation>
    </message>
    <message>
        <source>Could not read vault</source>
        <translation>Kluis kon niet worden gelezen</translation>
    </message>
    <message>
        <source>Syncing...</source>
        <translation>Synchroniseren...</translation>
    </message>
</context>
</TS>
