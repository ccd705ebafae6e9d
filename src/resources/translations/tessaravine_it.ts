<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it" sourcelanguage="en">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About Tessaravine</source>
        <translation>Informazioni su Tessaravine</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Versione %1</translation>
    </message>
    <message>
        <source>Multi-profile browser</source>
        <translation>Browser multiprofilo</translation>
    </message>
    <message>
        <source>© Ostrevane. All rights reserved.</source>
        <translation>© Ostrevane. Tutti i diritti riservati.</translation>
    </message>
    <message>
        <source>Terms &amp;&amp; Conditions</source>
        <translation>Termini &amp;&amp; condizioni</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>Informativa sulla privacy</translation>
    </message>
</context>
<context>
    <name>AccountManager</name>
    <message>
        <source>Could not send verification code. Check your connection.</source>
        <translation>Impossibile inviare il codice di verifica. Controlla la connessione.</translation>
    </message>
    <message>
        <source>Verification failed. Check your connection.</source>
        <translation>Verifica non riuscita. Controlla la connessione.</translation>
    </message>
    <message>
        <source>Please wait before requesting another code.</source>
        <translation>Attendi prima di richiedere un altro codice.</translation>
    </message>
    <message>
        <source>Code expired. Please request a new one.</source>
        <extracomment>Must hold the login dialog&apos;s word for &quot;expired&quot; (context LoginDialog), which sends the person back to ask for a new code.</extracomment>
        <translation>Codice scaduto. Richiedine uno nuovo.</translation>
    </message>
    <message>
        <source>Incorrect code. Please try again.</source>
        <translation>Codice errato. Riprova.</translation>
    </message>
</context>
<context>
    <name>AccountPart</name>
    <message>
        <source>Login Failed</source>
        <translation>Accesso non riuscito</translation>
    </message>
    <message>
        <source>Logging out...</source>
        <translation>Disconnessione in corso...</translation>
    </message>
    <message>
        <source>No system keyring is running: you will need to sign in again after a restart</source>
        <translation>Nessun portachiavi di sistema attivo: dopo un riavvio dovrai accedere di nuovo</translation>
    </message>
</context>
<context>
    <name>AddAppDialog</name>
    <message>
        <source>GOOGLE APPS</source>
        <translation>APP GOOGLE</translation>
    </message>
    <message>
        <source>MICROSOFT APPS</source>
        <translation>APP MICROSOFT</translation>
    </message>
    <message>
        <source>YAHOO APPS</source>
        <translation>APP YAHOO</translation>
    </message>
    <message>
        <source>APPLE APPS</source>
        <translation>APP APPLE</translation>
    </message>
    <message>
        <source>POPULAR APPS</source>
        <translation>APP POPOLARI</translation>
    </message>
    <message>
        <source>Add App</source>
        <translation>Aggiungi app</translation>
    </message>
    <message>
        <source>Search apps...</source>
        <translation>Cerca app...</translation>
    </message>
    <message>
        <source>YOUR APPS</source>
        <translation>LE TUE APP</translation>
    </message>
    <message>
        <source>ADD CUSTOM APP</source>
        <translation>AGGIUNGI APP PERSONALIZZATA</translation>
    </message>
    <message>
        <source>App name</source>
        <translation>Nome app</translation>
    </message>
    <message>
        <source>https://...</source>
        <translation>https://...</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Aggiungi</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
</context>
<context>
    <name>AddTimeDialog</name>
    <message>
        <source>Add Time</source>
        <translation>Aggiungi tempo</translation>
    </message>
    <message>
        <source>Add time to &quot;%1&quot;</source>
        <extracomment>%1 is the time-tracking project&apos;s name</extracomment>
        <translation>Aggiungi tempo a &quot;%1&quot;</translation>
    </message>
    <message>
        <source> hrs</source>
        <translation> ore</translation>
    </message>
    <message>
        <source> min</source>
        <translation> min</translation>
    </message>
    <message>
        <source>Optional note</source>
        <translation>Nota facoltativa</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Aggiungi</translation>
    </message>
</context>
<context>
    <name>AssistantPanel</name>
    <message>
        <source>Email Assistant</source>
        <translation>Assistente email</translation>
    </message>
    <message>
        <source>Collapse panel</source>
        <translation>Comprimi pannello</translation>
    </message>
    <message>
        <source>Connect Gmail</source>
        <translation>Collega Gmail</translation>
    </message>
    <message>
        <source>Check Email</source>
        <translation>Controlla email</translation>
    </message>
    <message>
        <source>Checking...</source>
        <translation>Controllo in corso...</translation>
    </message>
    <message>
        <source>Analyzing your inbox...</source>
        <translation>Analisi della posta in arrivo...</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Disconnetti</translation>
    </message>
    <message>
        <source>No accounts connected</source>
        <translation>Nessun account collegato</translation>
    </message>
    <message>
        <source>No digest available</source>
        <translation>Nessun riepilogo disponibile</translation>
    </message>
    <message numerus="yes">
        <source>%n urgent</source>
        <translation>
            <numerusform>%n urgente</numerusform>
            <numerusform>%n urgenti</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n need reply</source>
        <translation>
            <numerusform>%n attende risposta</numerusform>
            <numerusform>%n attendono risposta</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>AssistantPart</name>
    <message>
        <source>Connect Email Account</source>
        <translation>Collega account email</translation>
    </message>
</context>
<context>
    <name>BitwardenLoginDialog</name>
    <message>
        <source>🔒  Your credentials are sent directly to Bitwarden servers using the official Bitwarden CLI. Tessaravine does not store or have access to your master password.</source>
        <translation>🔒  Le tue credenziali vengono inviate direttamente ai server di Bitwarden tramite la CLI ufficiale di Bitwarden. Tessaravine non memorizza né può accedere alla tua password principale.</translation>
    </message>
    <message>
        <source>Bitwarden Setup</source>
        <translation>Configurazione di Bitwarden</translation>
    </message>
    <message>
        <source>Bitwarden CLI not found</source>
        <translation>CLI di Bitwarden non trovata</translation>
    </message>
    <message>
        <source>The Bitwarden CLI could not be found.

Please install it using:
  npm install -g @bitwarden/cli

Or download from:
  %1</source>
        <translation>Impossibile trovare la CLI di Bitwarden.

Installala con:
  npm install -g @bitwarden/cli

Oppure scaricala da:
  %1</translation>
    </message>
    <message>
        <source>Bitwarden</source>
        <translation>Bitwarden</translation>
    </message>
    <message>
        <source>Email Address</source>
        <translation>Indirizzo email</translation>
    </message>
    <message>
        <source>you@example.com</source>
        <translation>tu@esempio.com</translation>
    </message>
    <message>
        <source>Master Password</source>
        <translation>Password principale</translation>
    </message>
    <message>
        <source>Log In</source>
        <translation>Accedi</translation>
    </message>
    <message>
        <source>Enter your master password to unlock:</source>
        <translation>Inserisci la password principale per sbloccare:</translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation>Sblocca</translation>
    </message>
    <message>
        <source>✓ Vault is unlocked</source>
        <translation>✓ La cassaforte è sbloccata</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fine</translation>
    </message>
    <message>
        <source>Checking vault status...</source>
        <translation>Controllo dello stato della cassaforte...</translation>
    </message>
    <message>
        <source>Please enter email and password</source>
        <translation>Inserisci email e password</translation>
    </message>
    <message>
        <source>Logging in...</source>
        <translation>Accesso in corso...</translation>
    </message>
    <message>
        <source>Authenticating...</source>
        <translation>Autenticazione in corso...</translation>
    </message>
    <message>
        <source>Please enter your master password</source>
        <translation>Inserisci la password principale</translation>
    </message>
    <message>
        <source>Unlocking...</source>
        <translation>Sblocco in corso...</translation>
    </message>
    <message>
        <source>Unlocking vault...</source>
        <translation>Sblocco della cassaforte...</translation>
    </message>
    <message>
        <source>Login Successful!</source>
        <translation>Accesso riuscito!</translation>
    </message>
    <message>
        <source>Your Bitwarden account is now connected.

Click the password button in the toolbar to fill credentials.</source>
        <translation>Il tuo account Bitwarden è ora collegato.

Fai clic sul pulsante delle password nella barra degli strumenti per inserire le credenziali.</translation>
    </message>
    <message>
        <source>Vault Unlocked!</source>
        <translation>Cassaforte sbloccata!</translation>
    </message>
    <message>
        <source>Your Bitwarden vault is now accessible.</source>
        <translation>La tua cassaforte Bitwarden è ora accessibile.</translation>
    </message>
    <message>
        <source>Two-factor authentication required</source>
        <translation>È richiesta l&apos;autenticazione a due fattori</translation>
    </message>
    <message>
        <source>Two-Factor Authentication</source>
        <translation>Autenticazione a due fattori</translation>
    </message>
    <message>
        <source>Enter your two-factor authentication code:</source>
        <translation>Inserisci il codice di autenticazione a due fattori:</translation>
    </message>
    <message>
        <source>Verify</source>
        <translation>Verifica</translation>
    </message>
    <message>
        <source>Device Verification</source>
        <translation>Verifica del dispositivo</translation>
    </message>
    <message>
        <source>Bitwarden sent a verification code to your email.
Check your email in Tessaravine and enter the code below:</source>
        <translation>Bitwarden ha inviato un codice di verifica alla tua email.
Controlla la tua email in Tessaravine e inserisci il codice qui sotto:</translation>
    </message>
    <message>
        <source>Enter verification code</source>
        <translation>Inserisci il codice di verifica</translation>
    </message>
    <message>
        <source>Device verification cancelled</source>
        <translation>Verifica del dispositivo annullata</translation>
    </message>
</context>
<context>
    <name>BookmarkBar</name>
    <message>
        <source>Sync from Chrome (%1)
Edit profile to change Chrome account</source>
        <extracomment>%1 is the name of the linked Chrome profile folder, such as &quot;Default&quot;</extracomment>
        <translation>Sincronizzato da Chrome (%1)
Modifica il profilo per cambiare l&apos;account Chrome</translation>
    </message>
    <message>
        <source>Tab Groups</source>
        <translation>Gruppi di schede</translation>
    </message>
    <message>
        <source>Create New Tab Group</source>
        <translation>Crea nuovo gruppo di schede</translation>
    </message>
    <message>
        <source>Unnamed group</source>
        <translation>Gruppo senza nome</translation>
    </message>
    <message>
        <source>(empty)</source>
        <translation>(vuoto)</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Apri</translation>
    </message>
    <message>
        <source>Open in New Tab</source>
        <translation>Apri in una nuova scheda</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Modifica</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Elimina</translation>
    </message>
    <message>
        <source>Sync from Chrome</source>
        <translation>Sincronizza da Chrome</translation>
    </message>
    <message>
        <source>Replace this profile&apos;s bookmarks with those of Chrome profile %1?</source>
        <translation>Sostituire i segnalibri di questo profilo con quelli del profilo Chrome %1?</translation>
    </message>
    <message numerus="yes">
        <source>%n more bookmarks</source>
        <translation>
            <numerusform>%n altro segnalibro</numerusform>
            <numerusform>%n altri segnalibri</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>BookmarkDialog</name>
    <message>
        <source>Add Bookmark</source>
        <translation>Aggiungi segnalibro</translation>
    </message>
    <message>
        <source>Edit Folder</source>
        <translation>Modifica cartella</translation>
    </message>
    <message>
        <source>Edit Bookmark</source>
        <translation>Modifica segnalibro</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nome:</translation>
    </message>
    <message>
        <source>URL:</source>
        <translation>URL:</translation>
    </message>
    <message>
        <source>Folder:</source>
        <translation>Cartella:</translation>
    </message>
    <message>
        <source>Bookmark Bar</source>
        <translation>Barra dei segnalibri</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Aggiungi</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salva</translation>
    </message>
    <message>
        <source>Select &quot;%1&quot;</source>
        <translation>Seleziona &quot;%1&quot;</translation>
    </message>
</context>
<context>
    <name>BridgePart</name>
    <message>
        <source>Tidewrangler is still reading its settings. Try again in a moment.</source>
        <translation>Tidewrangler sta ancora leggendo le sue impostazioni. Riprova tra un momento.</translation>
    </message>
    <message>
        <source>Tidewrangler is not set up yet: a session runs through your relay. Enter the relay&apos;s WebSocket URL under Settings, press Save, then start the session again.</source>
        <translation>Tidewrangler non è ancora configurato: una sessione passa attraverso il tuo relay. Inserisci l’URL WebSocket del relay in «Settings», premi «Save», poi avvia di nuovo la sessione.</translation>
    </message>
    <message>
        <source>Choose folder Android can browse / start sessions inside</source>
        <translation>Scegli la cartella che Android può sfogliare e in cui avviare sessioni</translation>
    </message>
    <message>
        <source>Select Project Directory</source>
        <translation>Seleziona cartella del progetto</translation>
    </message>
    <message>
        <source>Rename Session</source>
        <translation>Rinomina sessione</translation>
    </message>
    <message>
        <source>Session name:</source>
        <translation>Nome della sessione:</translation>
    </message>
    <message>
        <source>Quit Tessaravine</source>
        <translation>Esci da Tessaravine</translation>
    </message>
    <message>
        <source>Agent sessions are still running. Quit and stop them?</source>
        <translation>Alcune sessioni dell&apos;agente sono ancora in esecuzione. Uscire e interromperle?</translation>
    </message>
</context>
<context>
    <name>BrowserWidget</name>
    <message>
        <source>Fill with LastPass</source>
        <translation>Compila con LastPass</translation>
    </message>
    <message>
        <source>Fill with Bitwarden</source>
        <translation>Compila con Bitwarden</translation>
    </message>
    <message>
        <source>Allow %1 to use your microphone?</source>
        <translation>Consentire a %1 di usare il microfono?</translation>
    </message>
    <message>
        <source>Allow %1 to use your camera?</source>
        <translation>Consentire a %1 di usare la fotocamera?</translation>
    </message>
    <message>
        <source>Allow %1 to use your camera and microphone?</source>
        <translation>Consentire a %1 di usare la fotocamera e il microfono?</translation>
    </message>
    <message>
        <source>Allow %1 to show notifications?</source>
        <translation>Consentire a %1 di mostrare notifiche?</translation>
    </message>
    <message>
        <source>Allow %1 to know your location?</source>
        <translation>Consentire a %1 di conoscere la tua posizione?</translation>
    </message>
    <message>
        <source>Permission Request</source>
        <translation>Richiesta di autorizzazione</translation>
    </message>
</context>
<context>
    <name>CalendarService</name>
    <message>
        <source>Failed to get calendar token for %1</source>
        <translation>Impossibile ottenere il token del calendario per %1</translation>
    </message>
    <message>
        <source>Empty access token for %1</source>
        <translation>Token di accesso vuoto per %1</translation>
    </message>
    <message>
        <source>Calendar access denied for %1 — reconnect the account.</source>
        <translation>Accesso al calendario negato per %1: ricollega l&apos;account.</translation>
    </message>
    <message>
        <source>Failed to fetch calendar for %1</source>
        <translation>Impossibile recuperare il calendario per %1</translation>
    </message>
    <message>
        <source>Failed to get token for %1: %2</source>
        <translation>Impossibile ottenere il token per %1: %2</translation>
    </message>
    <message>
        <source>Calendar event creation failed (HTTP %1) for %2: %3</source>
        <translation>Creazione dell&apos;evento nel calendario non riuscita (HTTP %1) per %2: %3</translation>
    </message>
    <message>
        <source>Calendar write access denied for %1 — the account may need to be reconnected to grant calendar write permission.</source>
        <translation>Accesso in scrittura al calendario negato per %1: potrebbe essere necessario ricollegare l&apos;account per concedere l&apos;autorizzazione di scrittura sul calendario.</translation>
    </message>
    <message>
        <source>Update failed: empty event id</source>
        <translation>Aggiornamento non riuscito: ID evento vuoto</translation>
    </message>
    <message>
        <source>Token error: </source>
        <translation>Errore del token: </translation>
    </message>
    <message>
        <source>Empty access token</source>
        <translation>Token di accesso vuoto</translation>
    </message>
    <message>
        <source>Update failed: </source>
        <translation>Aggiornamento non riuscito: </translation>
    </message>
    <message>
        <source>Delete failed: empty event id</source>
        <translation>Eliminazione non riuscita: ID evento vuoto</translation>
    </message>
    <message>
        <source>Delete failed: </source>
        <translation>Eliminazione non riuscita: </translation>
    </message>
</context>
<context>
    <name>ChatPart</name>
    <message>
        <source>no invitees</source>
        <translation>nessun invitato</translation>
    </message>
    <message>
        <source>invitees: %1</source>
        <translation>invitati: %1</translation>
    </message>
    <message>
        <source>%1 (not among the upcoming events)</source>
        <translation>%1 (non tra i prossimi eventi)</translation>
    </message>
    <message>
        <source>&quot;%1&quot;, %2, %3</source>
        <translation>«%1», %2, %3</translation>
    </message>
    <message>
        <source>Move to the trash: &quot;%1&quot; from %2 (%3)</source>
        <translation>Sposta nel cestino: «%1» da %2 (%3)</translation>
    </message>
    <message>
        <source>Add the contact %1 &lt;%2&gt; (%3)</source>
        <translation>Aggiungi il contatto %1 &lt;%2&gt; (%3)</translation>
    </message>
    <message>
        <source>Create the event &quot;%1&quot;, %2, %3 (%4)</source>
        <translation>Crea l&apos;evento «%1», %2, %3 (%4)</translation>
    </message>
    <message>
        <source>title &quot;%1&quot;</source>
        <translation>titolo «%1»</translation>
    </message>
    <message>
        <source>time %1</source>
        <translation>orario %1</translation>
    </message>
    <message>
        <source>Change the event %1 to %2 (%3)</source>
        <translation>Modifica l&apos;evento %1: %2 (%3)</translation>
    </message>
    <message>
        <source>nothing new</source>
        <translation>nessuna novità</translation>
    </message>
    <message>
        <source>Delete the event %1 (%2)</source>
        <translation>Elimina l&apos;evento %1 (%2)</translation>
    </message>
    <message>
        <source>Allow these actions?</source>
        <translation>Consentire queste azioni?</translation>
    </message>
    <message>
        <source>Allow</source>
        <translation>Consenti</translation>
    </message>
    <message>
        <source>Don&apos;t Allow</source>
        <translation>Non consentire</translation>
    </message>
</context>
<context>
    <name>ContactsService</name>
    <message>
        <source>No access token available</source>
        <translation>Nessun token di accesso disponibile</translation>
    </message>
    <message>
        <source>Failed to create contact (HTTP %1): %2</source>
        <translation>Impossibile creare il contatto (HTTP %1): %2</translation>
    </message>
</context>
<context>
    <name>EditTabGroupDialog</name>
    <message>
        <source>Edit Tab Group</source>
        <translation>Modifica gruppo di schede</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nome:</translation>
    </message>
    <message>
        <source>Group name</source>
        <translation>Nome del gruppo</translation>
    </message>
    <message>
        <source>Color:</source>
        <translation>Colore:</translation>
    </message>
    <message>
        <source>Tabs:</source>
        <translation>Schede:</translation>
    </message>
    <message>
        <source>+ Add Tab</source>
        <translation>+ Aggiungi scheda</translation>
    </message>
    <message>
        <source>Delete Group</source>
        <translation>Elimina gruppo</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salva</translation>
    </message>
    <message>
        <source>Add Tab</source>
        <translation>Aggiungi scheda</translation>
    </message>
    <message>
        <source>Name (optional):</source>
        <translation>Nome (facoltativo):</translation>
    </message>
    <message>
        <source>Tab name</source>
        <translation>Nome della scheda</translation>
    </message>
    <message>
        <source>URL:</source>
        <translation>URL:</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Aggiungi</translation>
    </message>
    <message>
        <source>Delete Tab Group</source>
        <translation>Elimina gruppo di schede</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this group?
All tabs in the group will be closed.</source>
        <translation>Eliminare questo gruppo?
Tutte le schede del gruppo verranno chiuse.</translation>
    </message>
    <message>
        <source>Enter a web address, such as example.org.</source>
        <translation>Inserisci un indirizzo web, ad esempio example.org.</translation>
    </message>
</context>
<context>
    <name>EngineView</name>
    <message>
        <source>Open Link in New Tab</source>
        <translation>Apri link in una nuova scheda</translation>
    </message>
</context>
<context>
    <name>ExtensionsDialog</name>
    <message>
        <source>Password Vaults</source>
        <translation>Casseforti password</translation>
    </message>
    <message>
        <source>Connect to your password manager to auto-fill credentials</source>
        <translation>Collegati al tuo gestore di password per compilare automaticamente le credenziali</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>Password Managers</source>
        <translation>Gestori di password</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Collegato</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Disconnetti</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Accedi</translation>
    </message>
    <message>
        <source>No extensions installed for this profile.

Click &apos;Browse Web Store&apos; to find extensions.</source>
        <translation>Nessuna estensione installata per questo profilo.

Fai clic su &quot;Sfoglia Web Store&quot; per trovare estensioni.</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Apri</translation>
    </message>
    <message>
        <source>Open %1</source>
        <extracomment>%1 is the extension&apos;s name</extracomment>
        <translation>Apri %1</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Rimuovi</translation>
    </message>
    <message>
        <source>Open Vault / Sign In</source>
        <translation>Apri cassaforte / Accedi</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Informazioni</translation>
    </message>
    <message>
        <source>Extension ID: %1

Note: Extensions in Tessaravine are experimental.
Some features may not work as expected.</source>
        <translation>ID estensione: %1

Nota: in Tessaravine le estensioni sono sperimentali.
Alcune funzioni potrebbero non funzionare come previsto.</translation>
    </message>
    <message>
        <source>

Use &apos;Open Vault&apos; to sign in or access settings.</source>
        <translation>

Usa &quot;Apri cassaforte&quot; per accedere o aprire le impostazioni.</translation>
    </message>
    <message>
        <source>Remove Extension</source>
        <translation>Rimuovi estensione</translation>
    </message>
    <message>
        <source>Are you sure you want to remove this extension?</source>
        <translation>Rimuovere questa estensione?</translation>
    </message>
    <message>
        <source>Browse Web Store</source>
        <translation>Sfoglia Web Store</translation>
    </message>
    <message>
        <source>Find extensions in Chrome Web Store</source>
        <translation>Trova estensioni nel Chrome Web Store</translation>
    </message>
</context>
<context>
    <name>ExtensionsPart</name>
    <message>
        <source>Invalid URL</source>
        <translation>URL non valido</translation>
    </message>
    <message>
        <source>Could not extract extension ID from URL.

Please navigate to an extension&apos;s detail page.</source>
        <translation>Impossibile ricavare l&apos;ID dell&apos;estensione dall&apos;URL.

Apri la pagina dei dettagli di un&apos;estensione.</translation>
    </message>
    <message>
        <source>Extensions Not Supported</source>
        <translation>Estensioni non supportate</translation>
    </message>
    <message>
        <source>Extensions cannot be installed in this version of Tessaravine: its web engine does not load them.</source>
        <translation>Non è possibile installare estensioni in questa versione di Tessaravine: il suo motore web non le carica.</translation>
    </message>
</context>
<context>
    <name>FindBar</name>
    <message>
        <source>Find in page</source>
        <translation>Trova nella pagina</translation>
    </message>
    <message>
        <source>↑</source>
        <translation>↑</translation>
    </message>
    <message>
        <source>Previous match</source>
        <translation>Risultato precedente</translation>
    </message>
    <message>
        <source>↓</source>
        <translation>↓</translation>
    </message>
    <message>
        <source>Next match</source>
        <translation>Risultato successivo</translation>
    </message>
    <message>
        <source>✕</source>
        <translation>✕</translation>
    </message>
    <message>
        <source>Close find bar</source>
        <translation>Chiudi barra di ricerca</translation>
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
        <translation>Gruppo di schede</translation>
    </message>
</context>
<context>
    <name>GamePart</name>
    <message>
        <source>Back (Esc)</source>
        <translation>Indietro (Esc)</translation>
    </message>
</context>
<context>
    <name>GroupsPart</name>
    <message>
        <source>Create New Tab Group</source>
        <translation>Crea nuovo gruppo di schede</translation>
    </message>
    <message>
        <source>Unnamed group</source>
        <translation>Gruppo senza nome</translation>
    </message>
</context>
<context>
    <name>LastPassLoginDialog</name>
    <message>
        <source>LastPass Setup</source>
        <translation>Configurazione di LastPass</translation>
    </message>
    <message>
        <source>LastPass CLI not found</source>
        <translation>CLI di LastPass non trovata</translation>
    </message>
    <message>
        <source>The LastPass CLI could not be found.

Please install it using:
  sudo apt install lastpass-cli

Or download from:
  %1</source>
        <translation>Impossibile trovare la CLI di LastPass.

Installala con:
  sudo apt install lastpass-cli

Oppure scaricala da:
  %1</translation>
    </message>
    <message>
        <source>LastPass</source>
        <translation>LastPass</translation>
    </message>
    <message>
        <source>Sign in to your account</source>
        <translation>Accedi al tuo account</translation>
    </message>
    <message>
        <source>Email Address</source>
        <translation>Indirizzo email</translation>
    </message>
    <message>
        <source>Enter your email</source>
        <translation>Inserisci la tua email</translation>
    </message>
    <message>
        <source>Master Password</source>
        <translation>Password principale</translation>
    </message>
    <message>
        <source>Enter your master password</source>
        <translation>Inserisci la password principale</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Mostra</translation>
    </message>
    <message>
        <source>🔒  Your credentials are sent directly to LastPass servers using the official LastPass CLI. Tessaravine does not store or have access to your master password.</source>
        <translation>🔒  Le tue credenziali vengono inviate direttamente ai server di LastPass tramite la CLI ufficiale di LastPass. Tessaravine non memorizza né può accedere alla tua password principale.</translation>
    </message>
    <message>
        <source>Log In</source>
        <translation>Accedi</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Nascondi</translation>
    </message>
    <message>
        <source>Please enter your email and master password.</source>
        <translation>Inserisci l&apos;email e la password principale.</translation>
    </message>
    <message>
        <source>Signing in...</source>
        <translation>Accesso in corso...</translation>
    </message>
    <message>
        <source>Authenticating...</source>
        <translation>Autenticazione in corso...</translation>
    </message>
    <message>
        <source>Successfully signed in!</source>
        <translation>Accesso effettuato!</translation>
    </message>
    <message>
        <source>Your LastPass account is now connected to Tessaravine.

Your device has been marked as trusted, so you won&apos;t need to approve again for 30 days.</source>
        <translation>Il tuo account LastPass è ora collegato a Tessaravine.

Il dispositivo è stato contrassegnato come attendibile, quindi per 30 giorni non dovrai approvare di nuovo.</translation>
    </message>
    <message>
        <source>Two-Factor Authentication</source>
        <translation>Autenticazione a due fattori</translation>
    </message>
    <message>
        <source>Enter your 6-digit authentication code:</source>
        <translation>Inserisci il codice di autenticazione a 6 cifre:</translation>
    </message>
    <message>
        <source>Two-factor authentication cancelled</source>
        <translation>Autenticazione a due fattori annullata</translation>
    </message>
    <message>
        <source>📱 Approve on Phone</source>
        <translation>📱 Approva sul telefono</translation>
    </message>
    <message>
        <source>Check your LastPass Authenticator app!</source>
        <translation>Controlla l&apos;app LastPass Authenticator!</translation>
    </message>
    <message>
        <source>A push notification has been sent to your phone.

Open the LastPass Authenticator app and tap &quot;Approve&quot; to complete sign-in.

This dialog will close automatically when approved.</source>
        <translation>È stata inviata una notifica push al tuo telefono.

Apri l&apos;app LastPass Authenticator e tocca &quot;Approva&quot; per completare l&apos;accesso.

Questa finestra si chiuderà automaticamente dopo l&apos;approvazione.</translation>
    </message>
    <message>
        <source>Login cancelled</source>
        <translation>Accesso annullato</translation>
    </message>
</context>
<context>
    <name>LoginDialog</name>
    <message>
        <source>Log in to Tessaravine</source>
        <translation>Accedi a Tessaravine</translation>
    </message>
    <message>
        <source>Log in or Register</source>
        <translation>Accedi o registrati</translation>
    </message>
    <message>
        <source>We&apos;ll send a verification code to your email.</source>
        <translation>Ti invieremo un codice di verifica via email.</translation>
    </message>
    <message>
        <source>Enter your email address</source>
        <translation>Inserisci il tuo indirizzo email</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continua</translation>
    </message>
    <message>
        <source>Enter Verification Code</source>
        <translation>Inserisci il codice di verifica</translation>
    </message>
    <message>
        <source>6-digit code</source>
        <translation>Codice a 6 cifre</translation>
    </message>
    <message>
        <source>Verify</source>
        <translation>Verifica</translation>
    </message>
    <message>
        <source>Resend code</source>
        <translation>Invia di nuovo il codice</translation>
    </message>
    <message>
        <source>Please enter a valid email address.</source>
        <translation>Inserisci un indirizzo email valido.</translation>
    </message>
    <message>
        <source>Code resent.</source>
        <translation>Codice inviato di nuovo.</translation>
    </message>
    <message>
        <source>Sending...</source>
        <translation>Invio in corso...</translation>
    </message>
    <message>
        <source>Verifying...</source>
        <translation>Verifica in corso...</translation>
    </message>
    <message>
        <source>A 6-digit code was sent to %1</source>
        <translation>È stato inviato un codice a 6 cifre a %1</translation>
    </message>
    <message>
        <source>expired</source>
        <extracomment>Looked for inside the server&apos;s message &quot;Code expired. Please request a new one.&quot; (context AccountManager): use the very word of that translation.</extracomment>
        <translation>scaduto</translation>
    </message>
</context>
<context>
    <name>MainTabBar</name>
    <message>
        <source>New Session</source>
        <translation>Nuova sessione</translation>
    </message>
    <message>
        <source>New Tab</source>
        <translation>Nuova scheda</translation>
    </message>
    <message>
        <source>Pop out to floating window</source>
        <translation>Separa in una finestra mobile</translation>
    </message>
    <message>
        <source>Show floating window</source>
        <translation>Mostra finestra mobile</translation>
    </message>
    <message>
        <source>Pop out</source>
        <translation>Separa</translation>
    </message>
    <message>
        <source>Launch in default browser</source>
        <translation>Apri nel browser predefinito</translation>
    </message>
    <message>
        <source>Pop out as Tessaravine window</source>
        <translation>Separa in una finestra Tessaravine</translation>
    </message>
    <message>
        <source>Pop out group</source>
        <translation>Separa gruppo</translation>
    </message>
    <message>
        <source>Stop Recording</source>
        <translation>Interrompi registrazione</translation>
    </message>
    <message>
        <source>Start Recording</source>
        <translation>Avvia registrazione</translation>
    </message>
    <message>
        <source>Show Time Tracking Panel</source>
        <translation>Mostra pannello monitoraggio del tempo</translation>
    </message>
    <message>
        <source>Collapse Time Tracking Panel</source>
        <translation>Comprimi pannello monitoraggio del tempo</translation>
    </message>
    <message>
        <source>Hide Time Tracking Panel</source>
        <translation>Nascondi pannello monitoraggio del tempo</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Senza titolo</translation>
    </message>
    <message>
        <source>Fill password (LastPass)</source>
        <translation>Compila password (LastPass)</translation>
    </message>
    <message>
        <source>Fill password (LastPass)
Right-click to search the vault</source>
        <translation>Compila password (LastPass)
Clic destro per cercare nella cassaforte</translation>
    </message>
    <message>
        <source>Tab Groups</source>
        <translation>Gruppi di schede</translation>
    </message>
    <message>
        <source>Reasoning effort for the session (claude --effort)</source>
        <translation>Livello di ragionamento per la sessione (claude --effort)</translation>
    </message>
    <message>
        <source>Skip perms</source>
        <translation>Salta permessi</translation>
    </message>
    <message>
        <source>Pass --dangerously-skip-permissions to claude — new sessions won&apos;t ask before running tools. Use at your own risk.</source>
        <translation>Passa --dangerously-skip-permissions a claude: le nuove sessioni non chiederanno conferma prima di eseguire strumenti. Usalo a tuo rischio.</translation>
    </message>
    <message>
        <source>More tabs</source>
        <translation>Altre schede</translation>
    </message>
    <message>
        <source>Capture to Project</source>
        <translation>Salva nel progetto</translation>
    </message>
    <message>
        <source>Claude Assistant</source>
        <translation>Assistente Claude</translation>
    </message>
    <message>
        <source>Email Assistant — Claude triages your inbox</source>
        <translation>Assistente email: Claude smista la tua posta in arrivo</translation>
    </message>
    <message>
        <source>Fill password (Bitwarden)</source>
        <translation>Compila password (Bitwarden)</translation>
    </message>
    <message>
        <source>Password Vaults</source>
        <translation>Casseforti password</translation>
    </message>
    <message>
        <source>Project Time Tracker</source>
        <translation>Monitoraggio del tempo dei progetti</translation>
    </message>
    <message>
        <source>D</source>
        <translation>G</translation>
    </message>
    <message>
        <source>H</source>
        <translation>O</translation>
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
        <translation>Avvia/interrompi registrazione</translation>
    </message>
    <message>
        <source>Time Tracking Panel</source>
        <translation>Pannello monitoraggio del tempo</translation>
    </message>
    <message>
        <source>Active media</source>
        <translation>Contenuti multimediali attivi</translation>
    </message>
    <message>
        <source>Open in default browser</source>
        <translation>Apri nel browser predefinito</translation>
    </message>
    <message>
        <source>Name this group</source>
        <translation>Assegna un nome al gruppo</translation>
    </message>
    <message>
        <source>Edit group...</source>
        <translation>Modifica gruppo...</translation>
    </message>
    <message>
        <source>Close group</source>
        <translation>Chiudi gruppo</translation>
    </message>
    <message numerus="yes">
        <source>%n tab(s) with active media</source>
        <translation>
            <numerusform>%n scheda con contenuti multimediali attivi</numerusform>
            <numerusform>%n schede con contenuti multimediali attivi</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ManageProjectsDialog</name>
    <message>
        <source>Manage Projects</source>
        <translation>Gestisci progetti</translation>
    </message>
    <message>
        <source>Uncheck a project to hide it from the panel.
Hidden projects keep all their data.</source>
        <translation>Deseleziona un progetto per nasconderlo dal pannello.
I progetti nascosti conservano tutti i loro dati.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
</context>
<context>
    <name>NavBar</name>
    <message>
        <source>Enter URL or search...</source>
        <translation>Inserisci un URL o cerca...</translation>
    </message>
    <message>
        <source>Add bookmark</source>
        <translation>Aggiungi segnalibro</translation>
    </message>
    <message>
        <source>Install This Extension</source>
        <translation>Installa questa estensione</translation>
    </message>
    <message>
        <source>Installing...</source>
        <translation>Installazione in corso...</translation>
    </message>
</context>
<context>
    <name>OnboardingTourController</name>
    <message>
        <source>Your profiles live here. Each one is its own browser identity — separate cookies, history, and extensions.</source>
        <translation>Qui si trovano i tuoi profili. Ognuno è un’identità di navigazione a sé: cookie, cronologia ed estensioni separati.</translation>
    </message>
    <message>
        <source>Assign apps to each profile. Click to launch them in that profile&apos;s isolated browser.</source>
        <translation>Assegna le app a ogni profilo. Fai clic per avviarle nel browser isolato di quel profilo.</translation>
    </message>
    <message>
        <source>Browser tabs work like you&apos;d expect — but they belong to whichever profile is selected.</source>
        <translation>Le schede funzionano come ti aspetti, ma appartengono al profilo selezionato.</translation>
    </message>
    <message>
        <source>Your address bar, navigation controls, and bookmark button.</source>
        <translation>La barra degli indirizzi, i controlli di navigazione e il pulsante dei segnalibri.</translation>
    </message>
    <message>
        <source>Bookmarks sync from your Chrome profiles. Each Tessaravine profile can link to a different Chrome profile.</source>
        <translation>I segnalibri si sincronizzano dai tuoi profili Chrome. Ogni profilo Tessaravine può collegarsi a un profilo Chrome diverso.</translation>
    </message>
    <message>
        <source>Track time across projects. Hit play to start a timer, and it&apos;ll keep running even when you switch profiles.</source>
        <translation>Monitora il tempo dei tuoi progetti. Premi per avviare un timer: continua a funzionare anche quando cambi profilo.</translation>
    </message>
    <message>
        <source>Manage your projects, view usage history, and export timesheets from this panel.</source>
        <translation>Gestisci i tuoi progetti, consulta la cronologia d’uso ed esporta i fogli ore da questo pannello.</translation>
    </message>
    <message>
        <source>Your AI assistant. Chat with Claude right inside Tessaravine — it can see your tabs and help you work.</source>
        <translation>Il tuo assistente IA. Chatta con Claude direttamente in Tessaravine: vede le tue schede e ti aiuta nel lavoro.</translation>
    </message>
</context>
<context>
    <name>OnboardingTourOverlay</name>
    <message>
        <source>%1 of %2</source>
        <extracomment>the tour&apos;s step counter: step %1 of %2 steps</extracomment>
        <translation>%1 di %2</translation>
    </message>
    <message>
        <source>Got it!</source>
        <translation>Ho capito!</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Avanti</translation>
    </message>
    <message>
        <source>Skip Tour</source>
        <translation>Salta il tour</translation>
    </message>
</context>
<context>
    <name>PagesPart</name>
    <message>
        <source>No email account is connected. Connect one with “Connect Gmail” in the assistant panel, then check again.</source>
        <translation>Nessun account email collegato. Collegane uno con «Collega Gmail» nel pannello dell’assistente, poi controlla di nuovo.</translation>
    </message>
    <message>
        <source>Check Email</source>
        <translation>Controlla email</translation>
    </message>
    <message>
        <source>Sign In to Claude</source>
        <translation>Accedi a Claude</translation>
    </message>
</context>
<context>
    <name>PasswordManagerService</name>
    <message>
        <source>LastPass CLI not found</source>
        <translation>CLI di LastPass non trovata</translation>
    </message>
    <message>
        <source>Invalid email or master password</source>
        <translation>Email o password principale non valida</translation>
    </message>
    <message>
        <source>No pending 2FA</source>
        <translation>Nessuna verifica in due passaggi in sospeso</translation>
    </message>
    <message>
        <source>Login failed</source>
        <translation>Accesso non riuscito</translation>
    </message>
    <message>
        <source>Network error. Please check your internet connection.</source>
        <translation>Errore di rete. Controlla la connessione a Internet.</translation>
    </message>
    <message>
        <source>Bitwarden CLI not found</source>
        <translation>CLI di Bitwarden non trovata</translation>
    </message>
    <message>
        <source>Invalid email or password</source>
        <translation>Email o password non valida</translation>
    </message>
    <message>
        <source>No pending device verification</source>
        <translation>Nessuna verifica del dispositivo in sospeso</translation>
    </message>
    <message>
        <source>Invalid master password</source>
        <translation>Password principale non valida</translation>
    </message>
    <message>
        <source>No pending login</source>
        <translation>Nessun accesso in sospeso</translation>
    </message>
    <message>
        <source>Invalid verification code</source>
        <translation>Codice di verifica non valido</translation>
    </message>
    <message>
        <source>Failed to start LastPass CLI</source>
        <translation>Impossibile avviare la CLI di LastPass</translation>
    </message>
    <message>
        <source>Login timed out</source>
        <translation>Tempo scaduto per l&apos;accesso</translation>
    </message>
    <message>
        <source>Invalid password</source>
        <translation>Password non valida</translation>
    </message>
    <message>
        <source>Email not found</source>
        <translation>Email non trovata</translation>
    </message>
    <message>
        <source>Login failed: </source>
        <translation>Accesso non riuscito: </translation>
    </message>
    <message>
        <source>Unknown Bitwarden status: </source>
        <translation>Stato di Bitwarden sconosciuto: </translation>
    </message>
</context>
<context>
    <name>ProfileDialog</name>
    <message>
        <source>Create Profile</source>
        <translation>Crea profilo</translation>
    </message>
    <message>
        <source>Edit Profile</source>
        <translation>Modifica profilo</translation>
    </message>
    <message>
        <source>Create New Profile</source>
        <translation>Crea nuovo profilo</translation>
    </message>
    <message>
        <source>Edit Profile (%1)</source>
        <extracomment>%1 is the profile&apos;s e-mail address</extracomment>
        <translation>Modifica profilo (%1)</translation>
    </message>
    <message>
        <source>Profile Name</source>
        <translation>Nome del profilo</translation>
    </message>
    <message>
        <source>Enter name...</source>
        <translation>Inserisci un nome...</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>Email</translation>
    </message>
    <message>
        <source>you@example.com</source>
        <translation>tu@esempio.com</translation>
    </message>
    <message>
        <source>Choose Color</source>
        <translation>Scegli colore</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Posizione</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Save Changes</source>
        <translation>Salva modifiche</translation>
    </message>
    <message>
        <source>Delete Profile</source>
        <translation>Elimina profilo</translation>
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
        <translation>Altro provider webmail</translation>
    </message>
    <message>
        <source>Webmail URL</source>
        <translation>URL della webmail</translation>
    </message>
    <message>
        <source>https://mail.example.com</source>
        <translation>https://mail.example.com</translation>
    </message>
    <message>
        <source>Used by %1</source>
        <translation>Usato da %1</translation>
    </message>
    <message>
        <source>a profile</source>
        <translation>un profilo</translation>
    </message>
    <message>
        <source>Click to change avatar</source>
        <translation>Fai clic per cambiare l&apos;avatar</translation>
    </message>
    <message>
        <source>Click to upload an avatar</source>
        <translation>Fai clic per caricare un avatar</translation>
    </message>
    <message>
        <source>App Order</source>
        <translation>Ordine delle app</translation>
    </message>
    <message>
        <source>Detecting email provider...</source>
        <translation>Rilevamento del provider email...</translation>
    </message>
    <message>
        <source>Could not detect provider — please select:</source>
        <translation>Impossibile rilevare il provider. Selezionalo:</translation>
    </message>
    <message>
        <source>Detected: %1</source>
        <extracomment>%1 is the e-mail provider found for the address, such as &quot;Gmail&quot; or &quot;Outlook&quot;</extracomment>
        <translation>Rilevato: %1</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this profile?</source>
        <translation>Eliminare questo profilo?</translation>
    </message>
    <message>
        <source>Choose Avatar Image</source>
        <translation>Scegli immagine avatar</translation>
    </message>
    <message>
        <source>Images (*.png *.jpg *.jpeg *.gif *.bmp *.webp)</source>
        <translation>Immagini (*.png *.jpg *.jpeg *.gif *.bmp *.webp)</translation>
    </message>
    <message>
        <source>Invalid Image</source>
        <translation>Immagine non valida</translation>
    </message>
    <message>
        <source>The selected file could not be read as an image.</source>
        <translation>Impossibile leggere il file selezionato come immagine.</translation>
    </message>
    <message>
        <source>Select a provider</source>
        <translation>Seleziona un provider</translation>
    </message>
</context>
<context>
    <name>ProfileSidebar</name>
    <message>
        <source>Remove from sidebar</source>
        <translation>Rimuovi dalla barra laterale</translation>
    </message>
    <message>
        <source>Add Application</source>
        <translation>Aggiungi applicazione</translation>
    </message>
    <message>
        <source>Edit Profile</source>
        <translation>Modifica profilo</translation>
    </message>
    <message>
        <source>Delete Profile</source>
        <translation>Elimina profilo</translation>
    </message>
    <message>
        <source>Delete &quot;%1&quot;?</source>
        <translation>Eliminare &quot;%1&quot;?</translation>
    </message>
    <message>
        <source>This will remove the profile and all its apps. Your Google account data will not be affected.</source>
        <translation>Verranno rimossi il profilo e tutte le sue app. I dati del tuo account Google non saranno interessati.</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>Ricarica</translation>
    </message>
    <message>
        <source>Open as Browser Tab</source>
        <translation>Apri come scheda del browser</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Rinomina</translation>
    </message>
    <message>
        <source>Edit URL…</source>
        <translation>Modifica URL…</translation>
    </message>
    <message>
        <source>Unpin</source>
        <translation>Rimuovi fissaggio</translation>
    </message>
    <message>
        <source>Pin current page</source>
        <translation>Fissa pagina corrente</translation>
    </message>
    <message>
        <source>Add current page as App</source>
        <translation>Aggiungi pagina corrente come app</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>Remove %1</source>
        <extracomment>%1 is the app&apos;s name</extracomment>
        <translation>Rimuovi %1</translation>
    </message>
    <message>
        <source>Rename App</source>
        <translation>Rinomina app</translation>
    </message>
    <message>
        <source>Enter new name:</source>
        <translation>Inserisci il nuovo nome:</translation>
    </message>
    <message>
        <source>Edit App URL</source>
        <translation>Modifica URL dell&apos;app</translation>
    </message>
    <message>
        <source>App URL:</source>
        <translation>URL dell&apos;app:</translation>
    </message>
    <message>
        <source>Remove App</source>
        <translation>Rimuovi app</translation>
    </message>
    <message>
        <source>Remove %1 from this profile?</source>
        <translation>Rimuovere %1 da questo profilo?</translation>
    </message>
    <message>
        <source>This will not affect your data in the app.</source>
        <translation>I tuoi dati nell&apos;app non saranno interessati.</translation>
    </message>
    <message>
        <source>beta</source>
        <translation>beta</translation>
    </message>
    <message>
        <source>+ Add Profile</source>
        <translation>+ Aggiungi profilo</translation>
    </message>
    <message>
        <source>Add Profile</source>
        <translation>Aggiungi profilo</translation>
    </message>
    <message>
        <source>Collapse sidebar</source>
        <translation>Comprimi barra laterale</translation>
    </message>
    <message>
        <source>Expand sidebar</source>
        <translation>Espandi barra laterale</translation>
    </message>
    <message>
        <source>Tidewrangler</source>
        <translation>Tidewrangler</translation>
    </message>
    <message>
        <source>Relay connected</source>
        <translation>Relay connesso</translation>
    </message>
    <message>
        <source>Relay disconnected</source>
        <translation>Relay disconnesso</translation>
    </message>
    <message>
        <source>Open in browser tab</source>
        <translation>Apri in una scheda del browser</translation>
    </message>
    <message>
        <source>Add app</source>
        <translation>Aggiungi app</translation>
    </message>
</context>
<context>
    <name>ProjectWindow</name>
    <message>
        <source>Paste captured material here — it lands in this project&apos;s inbox.</source>
        <translation>Incolla qui il materiale acquisito: finirà nella posta in arrivo di questo progetto.</translation>
    </message>
    <message>
        <source>Add to Inbox</source>
        <translation>Aggiungi alla posta in arrivo</translation>
    </message>
    <message>
        <source>Ask Claude about this project...</source>
        <translation>Chiedi a Claude di questo progetto...</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Invia</translation>
    </message>
    <message>
        <source>Inbox</source>
        <translation>Posta in arrivo</translation>
    </message>
    <message>
        <source>Documents</source>
        <translation>Documenti</translation>
    </message>
    <message>
        <source>Sheets</source>
        <translation>Fogli</translation>
    </message>
    <message>
        <source>Diagrams</source>
        <translation>Diagrammi</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Immagini</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <extracomment>a section of the project tree: %1 its name (&quot;Inbox&quot;), %2 how many files it holds</extracomment>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Claude CLI not found. Install Claude Code to chat in this project.</source>
        <translation>CLI di Claude non trovata. Installa Claude Code per chattare in questo progetto.</translation>
    </message>
    <message>
        <source>Claude error (exit %1): %2</source>
        <translation>Errore di Claude (uscita %1): %2</translation>
    </message>
    <message>
        <source>Claude returned an empty response. Try again.</source>
        <translation>Claude ha restituito una risposta vuota. Riprova.</translation>
    </message>
    <message>
        <source>Claude Code could not be started.</source>
        <translation>Impossibile avviare Claude Code.</translation>
    </message>
    <message>
        <source>Claude did not answer in time, so the run was stopped. Try again.</source>
        <translation>Claude non ha risposto in tempo, quindi l’esecuzione è stata interrotta. Riprova.</translation>
    </message>
    <message>
        <source>&amp;Project</source>
        <translation>&amp;Progetto</translation>
    </message>
    <message>
        <source>&amp;Rename...</source>
        <translation>&amp;Rinomina...</translation>
    </message>
    <message>
        <source>&amp;Delete...</source>
        <translation>&amp;Elimina...</translation>
    </message>
    <message>
        <source>Rename Project</source>
        <translation>Rinomina progetto</translation>
    </message>
    <message>
        <source>New name:</source>
        <translation>Nuovo nome:</translation>
    </message>
    <message>
        <source>Delete Project</source>
        <translation>Elimina progetto</translation>
    </message>
    <message>
        <source>Delete the project “%1”?</source>
        <translation>Eliminare il progetto «%1»?</translation>
    </message>
    <message>
        <source>Its folder, with every note and capture in it, is moved to the trash.</source>
        <translation>La sua cartella, con tutte le note e le acquisizioni che contiene, viene spostata nel cestino.</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Elimina</translation>
    </message>
</context>
<context>
    <name>ProjectsPart</name>
    <message>
        <source>Projects</source>
        <translation>Progetti</translation>
    </message>
    <message>
        <source>New Project...</source>
        <translation>Nuovo progetto...</translation>
    </message>
    <message>
        <source>New Project</source>
        <translation>Nuovo progetto</translation>
    </message>
    <message>
        <source>Project name:</source>
        <translation>Nome del progetto:</translation>
    </message>
    <message>
        <source>(untitled)</source>
        <translation>(senza titolo)</translation>
    </message>
</context>
<context>
    <name>ScreenPicker</name>
    <message>
        <source>Screen Sharing</source>
        <translation>Condivisione schermo</translation>
    </message>
    <message>
        <source>Share your screen?</source>
        <translation>Condividere lo schermo?</translation>
    </message>
    <message>
        <source>The page asks to see what is on your screen.</source>
        <translation>La pagina chiede di vedere ciò che è sullo schermo.</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Condividi</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Schermo</translation>
    </message>
    <message>
        <source>%1
%2 × %3 at %4, %5</source>
        <translation>%1
%2 × %3 in %4, %5</translation>
    </message>
    <message>
        <source>No display found</source>
        <translation>Nessuno schermo trovato</translation>
    </message>
</context>
<context>
    <name>SettingsDialog</name>
    <message>
        <source>Settings</source>
        <translation>Impostazioni</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation>Profili</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Aspetto</translation>
    </message>
    <message>
        <source>Time Tracking</source>
        <translation>Monitoraggio del tempo</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Informazioni</translation>
    </message>
    <message>
        <source>Log in to sync your profiles, apps, and settings across devices.</source>
        <translation>Accedi per sincronizzare profili, app e impostazioni tra i dispositivi.</translation>
    </message>
    <message>
        <source>Log in / Register</source>
        <translation>Accedi / Registrati</translation>
    </message>
    <message>
        <source>Log Out</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>Are you sure you want to log out?</source>
        <translation>Uscire dall&apos;account?</translation>
    </message>
    <message>
        <source>Browser Profiles</source>
        <translation>Profili del browser</translation>
    </message>
    <message>
        <source>+ Create Profile</source>
        <translation>+ Crea profilo</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Modifica</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Elimina</translation>
    </message>
    <message>
        <source>Delete Profile</source>
        <translation>Elimina profilo</translation>
    </message>
    <message>
        <source>Delete profile &quot;%1&quot;?

This will remove all tabs and apps for this profile.</source>
        <translation>Eliminare il profilo &quot;%1&quot;?

Verranno rimosse tutte le schede e le app di questo profilo.</translation>
    </message>
    <message>
        <source>Display Settings</source>
        <translation>Impostazioni di visualizzazione</translation>
    </message>
    <message>
        <source>Dark mode</source>
        <translation>Modalità scura</translation>
    </message>
    <message>
        <source>Show bookmark bar</source>
        <translation>Mostra barra dei segnalibri</translation>
    </message>
    <message>
        <source>Shatter transition effect</source>
        <translation>Effetto di transizione a frammenti</translation>
    </message>
    <message>
        <source>Colored profile outline</source>
        <translation>Contorno colorato del profilo</translation>
    </message>
    <message>
        <source>Show Tidewrangler in sidebar</source>
        <translation>Mostra Tidewrangler nella barra laterale</translation>
    </message>
    <message>
        <source>Menu size</source>
        <translation>Dimensione del menu</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>Piccola</translation>
    </message>
    <message>
        <source>Large</source>
        <translation>Grande</translation>
    </message>
    <message>
        <source>New tab page URL</source>
        <translation>URL della pagina Nuova scheda</translation>
    </message>
    <message>
        <source>Time Tracking Settings</source>
        <translation>Impostazioni del monitoraggio del tempo</translation>
    </message>
    <message>
        <source>Track time spent in apps</source>
        <translation>Monitora il tempo trascorso nelle app</translation>
    </message>
    <message>
        <source>When enabled, Tessaravine records which apps, tabs, and games you use and for how long.</source>
        <translation>Se attivo, Tessaravine registra quali app, schede e giochi usi e per quanto tempo.</translation>
    </message>
    <message>
        <source>Mark as idle after</source>
        <translation>Segna come inattivo dopo</translation>
    </message>
    <message>
        <source> minutes of inactivity</source>
        <translation> minuti di inattività</translation>
    </message>
    <message>
        <source>Don&apos;t idle while media is playing</source>
        <translation>Non segnare come inattivo durante la riproduzione di contenuti multimediali</translation>
    </message>
    <message>
        <source>Keeps tracking active when a video or audio is playing (e.g. YouTube, Spotify).</source>
        <translation>Mantiene attivo il monitoraggio quando è in riproduzione un video o un audio (ad es. YouTube, Spotify).</translation>
    </message>
</context>
<context>
    <name>Tessaravine</name>
    <message>
        <source>Unnamed group</source>
        <translation>Gruppo senza nome</translation>
    </message>
    <message>
        <source>Time Tracking</source>
        <translation>Monitoraggio del tempo</translation>
    </message>
    <message>
        <source>Projects</source>
        <translation>Progetti</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Informazioni</translation>
    </message>
    <message>
        <source>Pinned to: %1</source>
        <extracomment>%1 is the web address the app is pinned to</extracomment>
        <translation>Fissata su: %1</translation>
    </message>
    <message>
        <source>Add as App</source>
        <translation>Aggiungi come app</translation>
    </message>
    <message>
        <source>App name:</source>
        <translation>Nome dell&apos;app:</translation>
    </message>
    <message>
        <source>Add to new group</source>
        <translation>Aggiungi a un nuovo gruppo</translation>
    </message>
    <message>
        <source>Add to existing group</source>
        <translation>Aggiungi a un gruppo esistente</translation>
    </message>
    <message>
        <source>Remove from group</source>
        <translation>Rimuovi dal gruppo</translation>
    </message>
    <message>
        <source>Tessaravine</source>
        <translation>Tessaravine</translation>
    </message>
    <message>
        <source>Welcome to Tessaravine</source>
        <translation>Benvenuto in Tessaravine</translation>
    </message>
    <message>
        <source>Gather your web apps by profile. Each profile keeps its own sign-ins.</source>
        <translation>Raccogli le tue app web per profilo. Ogni profilo mantiene i propri accessi.</translation>
    </message>
    <message>
        <source>Create Profile</source>
        <translation>Crea profilo</translation>
    </message>
    <message>
        <source>Log in / Register</source>
        <translation>Accedi / Registrati</translation>
    </message>
    <message>
        <source>Log out</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>&amp;Tessaravine</source>
        <translation>&amp;Tessaravine</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>Impostazioni…</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>Show Tessaravine</source>
        <translation>Mostra Tessaravine</translation>
    </message>
    <message>
        <source>Logged in as %1</source>
        <translation>Accesso effettuato come %1</translation>
    </message>
    <message>
        <source>New Tab</source>
        <translation>Nuova scheda</translation>
    </message>
    <message>
        <source>Show Tour</source>
        <translation>Mostra il tour</translation>
    </message>
    <message>
        <source>The tour walks through a profile&apos;s window. Create a profile first, then choose Show Tour again.</source>
        <translation>Il tour illustra la finestra di un profilo. Crea prima un profilo, poi scegli di nuovo «Mostra il tour».</translation>
    </message>
</context>
<context>
    <name>TimePart</name>
    <message>
        <source>Time Tracking</source>
        <translation>Monitoraggio del tempo</translation>
    </message>
    <message>
        <source>There is no project to record time for. Create one with “+ New Project” in the Time Tracking panel, then press record again.</source>
        <translation>Non c’è alcun progetto per cui registrare il tempo. Creane uno con «+ Nuovo progetto» nel pannello monitoraggio del tempo, poi premi di nuovo registra.</translation>
    </message>
    <message>
        <source>Export Complete</source>
        <translation>Esportazione completata</translation>
    </message>
    <message>
        <source>Time data exported to:
%1</source>
        <translation>Dati sul tempo esportati in:
%1</translation>
    </message>
    <message>
        <source>Export Failed</source>
        <translation>Esportazione non riuscita</translation>
    </message>
    <message>
        <source>Could not export time data. Make sure you&apos;re logged in and have an internet connection.</source>
        <translation>Impossibile esportare i dati sul tempo. Assicurati di aver effettuato l&apos;accesso e di avere una connessione a Internet.</translation>
    </message>
    <message>
        <source>Time Check-In</source>
        <translation>Verifica attività</translation>
    </message>
    <message>
        <source>Are you still working on &quot;%1&quot;?</source>
        <translation>Stai ancora lavorando a &quot;%1&quot;?</translation>
    </message>
    <message>
        <source>Click Yes to continue tracking, or No to stop the timer.
Auto-stops in %1 seconds if no response.</source>
        <translation>Fai clic su Sì per continuare il monitoraggio o su No per fermare il timer.
Si interrompe automaticamente tra %1 secondi in assenza di risposta.</translation>
    </message>
</context>
<context>
    <name>TimeTrackingDialog</name>
    <message>
        <source>Time Project</source>
        <translation>Progetto di monitoraggio</translation>
    </message>
    <message>
        <source>Create Time Project</source>
        <translation>Crea progetto di monitoraggio</translation>
    </message>
    <message>
        <source>Project name</source>
        <translation>Nome del progetto</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nome:</translation>
    </message>
    <message>
        <source>Optional description</source>
        <translation>Descrizione facoltativa</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Descrizione:</translation>
    </message>
    <message>
        <source>Global</source>
        <translation>Globale</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profilo</translation>
    </message>
    <message>
        <source>App</source>
        <translation>App</translation>
    </message>
    <message>
        <source>Scope:</source>
        <translation>Ambito:</translation>
    </message>
    <message>
        <source>Profile:</source>
        <translation>Profilo:</translation>
    </message>
    <message>
        <source>App:</source>
        <translation>App:</translation>
    </message>
    <message>
        <source> hrs</source>
        <translation> ore</translation>
    </message>
    <message>
        <source> min</source>
        <translation> min</translation>
    </message>
    <message>
        <source>Check-in:</source>
        <translation>Verifica ogni:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salva</translation>
    </message>
    <message>
        <source>Edit Time Tracking Project</source>
        <translation>Modifica progetto di monitoraggio del tempo</translation>
    </message>
</context>
<context>
    <name>TimeTrackingPanel</name>
    <message>
        <source>Global</source>
        <translation>Globale</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profilo</translation>
    </message>
    <message>
        <source>App</source>
        <translation>App</translation>
    </message>
    <message>
        <source>Time Tracking</source>
        <translation>Monitoraggio del tempo</translation>
    </message>
    <message>
        <source>Manage projects</source>
        <translation>Gestisci progetti</translation>
    </message>
    <message>
        <source>Projects</source>
        <translation>Progetti</translation>
    </message>
    <message>
        <source>Usage</source>
        <translation>Utilizzo</translation>
    </message>
    <message>
        <source>+ New Project</source>
        <translation>+ Nuovo progetto</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Oggi</translation>
    </message>
    <message>
        <source>View History</source>
        <translation>Visualizza cronologia</translation>
    </message>
    <message>
        <source>Export Data</source>
        <translation>Esporta dati</translation>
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
        <translation>Ancora nessun progetto.
Fai clic su &quot;+ Nuovo progetto&quot; per iniziare il monitoraggio.</translation>
    </message>
    <message>
        <source>Add manual time</source>
        <translation>Aggiungi tempo manualmente</translation>
    </message>
    <message>
        <source>Edit project</source>
        <translation>Modifica progetto</translation>
    </message>
    <message>
        <source>Hide from panel</source>
        <translation>Nascondi dal pannello</translation>
    </message>
    <message>
        <source>Hide history</source>
        <translation>Nascondi cronologia</translation>
    </message>
    <message>
        <source>Show history</source>
        <translation>Mostra cronologia</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Interrompi</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Avvia</translation>
    </message>
    <message>
        <source>now</source>
        <translation>ora</translation>
    </message>
    <message>
        <source>No time entries yet</source>
        <translation>Ancora nessuna voce di tempo</translation>
    </message>
    <message>
        <source>This Week</source>
        <translation>Questa settimana</translation>
    </message>
    <message>
        <source>Earlier (view history)</source>
        <translation>Precedenti (visualizza cronologia)</translation>
    </message>
    <message>
        <source>No usage data for %1.</source>
        <extracomment>%1 is &quot;today&quot; or a date such as &quot;Mar 14&quot;</extracomment>
        <translation>Nessun dato di utilizzo per %1.</translation>
    </message>
    <message>
        <source>today</source>
        <translation>oggi</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Sconosciuto</translation>
    </message>
    <message>
        <source> active</source>
        <translation> di attività</translation>
    </message>
</context>
<context>
    <name>VantrelReporter</name>
    <message>
        <source>%1 limit reached</source>
        <extracomment>a desktop notification: %1 is the name of the usage limit</extracomment>
        <translation>Limite di %1 raggiunto</translation>
    </message>
    <message>
        <source>%1 approaching limit (%2%)</source>
        <extracomment>a desktop notification: %1 is the name of the usage limit, %2 the percentage of it used so far (followed by a percent sign)</extracomment>
        <translation>%1 vicino al limite (%2%)</translation>
    </message>
</context>
<context>
    <name>VaultEntryDetails</name>
    <message>
        <source>‹ Back</source>
        <translation>‹ Indietro</translation>
    </message>
    <message>
        <source>Fill on this page</source>
        <translation>Compila in questa pagina</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copia</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Copiato</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Reveal</source>
        <translation>Mostra</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Nascondi</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Gruppo</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Nome utente</translation>
    </message>
    <message>
        <source>Last modified</source>
        <translation>Ultima modifica</translation>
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
        <translation>CLI di LastPass non trovata.</translation>
    </message>
    <message>
        <source>Your LastPass session has expired.

Would you like to log in again?</source>
        <translation>La tua sessione LastPass è scaduta.

Vuoi accedere di nuovo?</translation>
    </message>
    <message>
        <source>Navigate to a website first to fill passwords.</source>
        <translation>Apri prima un sito web per inserire le password.</translation>
    </message>
    <message>
        <source>Syncing with LastPass...</source>
        <translation>Sincronizzazione con LastPass...</translation>
    </message>
    <message>
        <source>Could not retrieve credentials.</source>
        <translation>Impossibile recuperare le credenziali.</translation>
    </message>
    <message>
        <source>Bitwarden</source>
        <translation>Bitwarden</translation>
    </message>
    <message>
        <source>Bitwarden CLI not found.</source>
        <translation>CLI di Bitwarden non trovata.</translation>
    </message>
    <message>
        <source>Your Bitwarden vault is locked.

Would you like to unlock it now?</source>
        <translation>La tua cassaforte Bitwarden è bloccata.

Vuoi sbloccarla ora?</translation>
    </message>
    <message>
        <source>No active browser to fill credentials.</source>
        <translation>Nessun browser attivo in cui inserire le credenziali.</translation>
    </message>
    <message>
        <source>Navigate to a login page first.</source>
        <translation>Apri prima una pagina di accesso.</translation>
    </message>
    <message>
        <source>Syncing with Bitwarden...</source>
        <translation>Sincronizzazione con Bitwarden...</translation>
    </message>
    <message>
        <source>Searching for passwords...</source>
        <translation>Ricerca delle password...</translation>
    </message>
    <message>
        <source>No saved passwords found for %1</source>
        <translation>Nessuna password salvata trovata per %1</translation>
    </message>
</context>
<context>
    <name>VaultPopup</name>
    <message>
        <source>Refresh Vault</source>
        <translation>Aggiorna cassaforte</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>Search vault…</source>
        <translation>Cerca nella cassaforte…</translation>
    </message>
    <message>
        <source>(no username)</source>
        <translation>(nessun nome utente)</translation>
    </message>
    <message>
        <source>Show details</source>
        <translation>Mostra dettagli</translation>
    </message>
    <message>
        <source>No matches</source>
        <translation>Nessuna corrispondenza</translation>
    </message>
    <message>
        <source>Sync failed: saved vault</source>
        <translation>Sincronizzazione non riuscita: cassaforte salvata</translation>
    </message>
    <message>
        <source>Could not read vault</source>
        <translation>Impossibile leggere la cassaforte</translation>
    </message>
    <message>
        <source>Syncing...</source>
        <translation>Sincronizzazione...</translation>
    </message>
</context>
</TS>
