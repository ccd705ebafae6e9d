<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About Tessaravine</source>
        <translation>À propos de Tessaravine</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Multi-profile browser</source>
        <translation>Navigateur multiprofil</translation>
    </message>
    <message>
        <source>© Ostrevane. All rights reserved.</source>
        <translation>© Ostrevane. Tous droits réservés.</translation>
    </message>
    <message>
        <source>Terms &amp;&amp; Conditions</source>
        <translation>Conditions &amp;&amp; modalités</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>Politique de confidentialité</translation>
    </message>
</context>
<context>
    <name>AccountManager</name>
    <message>
        <source>Could not send verification code. Check your connection.</source>
        <translation>Impossible d&apos;envoyer le code de vérification. Vérifiez votre connexion.</translation>
    </message>
    <message>
        <source>Verification failed. Check your connection.</source>
        <translation>Échec de la vérification. Vérifiez votre connexion.</translation>
    </message>
    <message>
        <source>Please wait before requesting another code.</source>
        <translation>Veuillez patienter avant de demander un autre code.</translation>
    </message>
    <message>
        <source>Code expired. Please request a new one.</source>
        <extracomment>Must hold the login dialog&apos;s word for &quot;expired&quot; (context LoginDialog), which sends the person back to ask for a new code.</extracomment>
        <translation>Code expiré. Veuillez en demander un nouveau.</translation>
    </message>
    <message>
        <source>Incorrect code. Please try again.</source>
        <translation>Code incorrect. Veuillez réessayer.</translation>
    </message>
</context>
<context>
    <name>AccountPart</name>
    <message>
        <source>Login Failed</source>
        <translation>Échec de la connexion</translation>
    </message>
    <message>
        <source>Logging out...</source>
        <translation>Déconnexion...</translation>
    </message>
    <message>
        <source>No system keyring is running: you will need to sign in again after a restart</source>
        <translation>Aucun trousseau système n&apos;est actif : vous devrez vous reconnecter après un redémarrage</translation>
    </message>
</context>
<context>
    <name>AddAppDialog</name>
    <message>
        <source>GOOGLE APPS</source>
        <translation>APPLICATIONS GOOGLE</translation>
    </message>
    <message>
        <source>MICROSOFT APPS</source>
        <translation>APPLICATIONS MICROSOFT</translation>
    </message>
    <message>
        <source>YAHOO APPS</source>
        <translation>APPLICATIONS YAHOO</translation>
    </message>
    <message>
        <source>APPLE APPS</source>
        <translation>APPLICATIONS APPLE</translation>
    </message>
    <message>
        <source>POPULAR APPS</source>
        <translation>APPLICATIONS POPULAIRES</translation>
    </message>
    <message>
        <source>Add App</source>
        <translation>Ajouter une application</translation>
    </message>
    <message>
        <source>Search apps...</source>
        <translation>Rechercher des applications...</translation>
    </message>
    <message>
        <source>YOUR APPS</source>
        <translation>VOS APPLICATIONS</translation>
    </message>
    <message>
        <source>ADD CUSTOM APP</source>
        <translation>AJOUTER UNE APPLICATION PERSONNALISÉE</translation>
    </message>
    <message>
        <source>App name</source>
        <translation>Nom de l&apos;application</translation>
    </message>
    <message>
        <source>https://...</source>
        <translation>https://...</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>AddTimeDialog</name>
    <message>
        <source>Add Time</source>
        <translation>Ajouter du temps</translation>
    </message>
    <message>
        <source>Add time to &quot;%1&quot;</source>
        <extracomment>%1 is the time-tracking project&apos;s name</extracomment>
        <translation>Ajouter du temps à «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source> hrs</source>
        <translation> h</translation>
    </message>
    <message>
        <source> min</source>
        <translation> min</translation>
    </message>
    <message>
        <source>Optional note</source>
        <translation>Note facultative</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
</context>
<context>
    <name>AssistantPanel</name>
    <message>
        <source>Email Assistant</source>
        <translation>Assistant e-mail</translation>
    </message>
    <message>
        <source>Collapse panel</source>
        <translation>Réduire le panneau</translation>
    </message>
    <message>
        <source>Connect Gmail</source>
        <translation>Connecter Gmail</translation>
    </message>
    <message>
        <source>Check Email</source>
        <translation>Relever les e-mails</translation>
    </message>
    <message>
        <source>Checking...</source>
        <translation>Relève en cours...</translation>
    </message>
    <message>
        <source>Analyzing your inbox...</source>
        <translation>Analyse de votre boîte de réception...</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Déconnecter</translation>
    </message>
    <message>
        <source>No accounts connected</source>
        <translation>Aucun compte connecté</translation>
    </message>
    <message>
        <source>No digest available</source>
        <translation>Aucun résumé disponible</translation>
    </message>
    <message numerus="yes">
        <source>%n urgent</source>
        <translation>
            <numerusform>%n urgent</numerusform>
            <numerusform>%n urgents</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n need reply</source>
        <translation>
            <numerusform>%n attend une réponse</numerusform>
            <numerusform>%n attendent une réponse</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>AssistantPart</name>
    <message>
        <source>Connect Email Account</source>
        <translation>Connecter un compte de messagerie</translation>
    </message>
</context>
<context>
    <name>BitwardenLoginDialog</name>
    <message>
        <source>🔒  Your credentials are sent directly to Bitwarden servers using the official Bitwarden CLI. Tessaravine does not store or have access to your master password.</source>
        <translation>🔒  Vos identifiants sont envoyés directement aux serveurs de Bitwarden par l&apos;interface en ligne de commande officielle de Bitwarden. Tessaravine ne stocke pas votre mot de passe principal et n&apos;y a pas accès.</translation>
    </message>
    <message>
        <source>Bitwarden Setup</source>
        <translation>Configuration de Bitwarden</translation>
    </message>
    <message>
        <source>Bitwarden CLI not found</source>
        <translation>CLI Bitwarden introuvable</translation>
    </message>
    <message>
        <source>The Bitwarden CLI could not be found.

Please install it using:
  npm install -g @bitwarden/cli

Or download from:
  %1</source>
        <translation>La CLI Bitwarden est introuvable.

Installez-la avec&#xa0;:
  npm install -g @bitwarden/cli

Ou téléchargez-la depuis&#xa0;:
  %1</translation>
    </message>
    <message>
        <source>Bitwarden</source>
        <translation>Bitwarden</translation>
    </message>
    <message>
        <source>Email Address</source>
        <translation>Adresse e-mail</translation>
    </message>
    <message>
        <source>you@example.com</source>
        <translation>vous@example.com</translation>
    </message>
    <message>
        <source>Master Password</source>
        <translation>Mot de passe principal</translation>
    </message>
    <message>
        <source>Log In</source>
        <translation>Se connecter</translation>
    </message>
    <message>
        <source>Enter your master password to unlock:</source>
        <translation>Saisissez votre mot de passe principal pour déverrouiller&#xa0;:</translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation>Déverrouiller</translation>
    </message>
    <message>
        <source>✓ Vault is unlocked</source>
        <translation>✓ Le coffre est déverrouillé</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Terminé</translation>
    </message>
    <message>
        <source>Checking vault status...</source>
        <translation>Vérification de l&apos;état du coffre...</translation>
    </message>
    <message>
        <source>Please enter email and password</source>
        <translation>Veuillez saisir l&apos;adresse e-mail et le mot de passe</translation>
    </message>
    <message>
        <source>Logging in...</source>
        <translation>Connexion...</translation>
    </message>
    <message>
        <source>Authenticating...</source>
        <translation>Authentification...</translation>
    </message>
    <message>
        <source>Please enter your master password</source>
        <translation>Veuillez saisir votre mot de passe principal</translation>
    </message>
    <message>
        <source>Unlocking...</source>
        <translation>Déverrouillage...</translation>
    </message>
    <message>
        <source>Unlocking vault...</source>
        <translation>Déverrouillage du coffre...</translation>
    </message>
    <message>
        <source>Login Successful!</source>
        <translation>Connexion réussie&#xa0;!</translation>
    </message>
    <message>
        <source>Your Bitwarden account is now connected.

Click the password button in the toolbar to fill credentials.</source>
        <translation>Votre compte Bitwarden est maintenant connecté.

Cliquez sur le bouton des mots de passe dans la barre d&apos;outils pour remplir les identifiants.</translation>
    </message>
    <message>
        <source>Vault Unlocked!</source>
        <translation>Coffre déverrouillé&#xa0;!</translation>
    </message>
    <message>
        <source>Your Bitwarden vault is now accessible.</source>
        <translation>Votre coffre Bitwarden est maintenant accessible.</translation>
    </message>
    <message>
        <source>Two-factor authentication required</source>
        <translation>Authentification à deux facteurs requise</translation>
    </message>
    <message>
        <source>Two-Factor Authentication</source>
        <translation>Authentification à deux facteurs</translation>
    </message>
    <message>
        <source>Enter your two-factor authentication code:</source>
        <translation>Saisissez votre code d&apos;authentification à deux facteurs&#xa0;:</translation>
    </message>
    <message>
        <source>Verify</source>
        <translation>Vérifier</translation>
    </message>
    <message>
        <source>Device Verification</source>
        <translation>Vérification de l&apos;appareil</translation>
    </message>
    <message>
        <source>Bitwarden sent a verification code to your email.
Check your email in Tessaravine and enter the code below:</source>
        <translation>Bitwarden a envoyé un code de vérification à votre adresse e-mail.
Consultez vos e-mails dans Tessaravine et saisissez le code ci-dessous&#xa0;:</translation>
    </message>
    <message>
        <source>Enter verification code</source>
        <translation>Saisir le code de vérification</translation>
    </message>
    <message>
        <source>Device verification cancelled</source>
        <translation>Vérification de l&apos;appareil annulée</translation>
    </message>
</context>
<context>
    <name>BookmarkBar</name>
    <message>
        <source>Sync from Chrome (%1)
Edit profile to change Chrome account</source>
        <extracomment>%1 is the name of the linked Chrome profile folder, such as &quot;Default&quot;</extracomment>
        <translation>Synchroniser depuis Chrome (%1)
Modifiez le profil pour changer de compte Chrome</translation>
    </message>
    <message>
        <source>Tab Groups</source>
        <translation>Groupes d&apos;onglets</translation>
    </message>
    <message>
        <source>Create New Tab Group</source>
        <translation>Créer un groupe d&apos;onglets</translation>
    </message>
    <message>
        <source>Unnamed group</source>
        <translation>Groupe sans nom</translation>
    </message>
    <message>
        <source>(empty)</source>
        <translation>(vide)</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Open in New Tab</source>
        <translation>Ouvrir dans un nouvel onglet</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Sync from Chrome</source>
        <translation>Synchroniser depuis Chrome</translation>
    </message>
    <message>
        <source>Replace this profile&apos;s bookmarks with those of Chrome profile %1?</source>
        <translation>Remplacer les favoris de ce profil par ceux du profil Chrome %1&#xa0;?</translation>
    </message>
    <message numerus="yes">
        <source>%n more bookmarks</source>
        <translation>
            <numerusform>%n autre favori</numerusform>
            <numerusform>%n autres favoris</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>BookmarkDialog</name>
    <message>
        <source>Add Bookmark</source>
        <translation>Ajouter un favori</translation>
    </message>
    <message>
        <source>Edit Folder</source>
        <translation>Modifier le dossier</translation>
    </message>
    <message>
        <source>Edit Bookmark</source>
        <translation>Modifier le favori</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nom&#xa0;:</translation>
    </message>
    <message>
        <source>URL:</source>
        <translation>URL&#xa0;:</translation>
    </message>
    <message>
        <source>Folder:</source>
        <translation>Dossier&#xa0;:</translation>
    </message>
    <message>
        <source>Bookmark Bar</source>
        <translation>Barre de favoris</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Select &quot;%1&quot;</source>
        <translation>Sélectionner «&#xa0;%1&#xa0;»</translation>
    </message>
</context>
<context>
    <name>BridgePart</name>
    <message>
        <source>Tidewrangler is still reading its settings. Try again in a moment.</source>
        <translation>Tidewrangler lit encore ses paramètres. Réessayez dans un instant.</translation>
    </message>
    <message>
        <source>Tidewrangler is not set up yet: a session runs through your relay. Enter the relay&apos;s WebSocket URL under Settings, press Save, then start the session again.</source>
        <translation>Tidewrangler n’est pas encore configuré : une session passe par votre relais. Saisissez l’URL WebSocket du relais sous « Settings », cliquez sur « Save », puis relancez la session.</translation>
    </message>
    <message>
        <source>Choose folder Android can browse / start sessions inside</source>
        <translation>Choisir le dossier qu&apos;Android peut parcourir et dans lequel il peut démarrer des sessions</translation>
    </message>
    <message>
        <source>Select Project Directory</source>
        <translation>Sélectionner le répertoire du projet</translation>
    </message>
    <message>
        <source>Rename Session</source>
        <translation>Renommer la session</translation>
    </message>
    <message>
        <source>Session name:</source>
        <translation>Nom de la session&#xa0;:</translation>
    </message>
    <message>
        <source>Quit Tessaravine</source>
        <translation>Quitter Tessaravine</translation>
    </message>
    <message>
        <source>Agent sessions are still running. Quit and stop them?</source>
        <translation>Des sessions d&apos;agent sont encore en cours. Quitter et les arrêter&#xa0;?</translation>
    </message>
</context>
<context>
    <name>BrowserWidget</name>
    <message>
        <source>Fill with LastPass</source>
        <translation>Remplir avec LastPass</translation>
    </message>
    <message>
        <source>Fill with Bitwarden</source>
        <translation>Remplir avec Bitwarden</translation>
    </message>
    <message>
        <source>Allow %1 to use your microphone?</source>
        <translation>Autoriser %1 à utiliser votre micro&#xa0;?</translation>
    </message>
    <message>
        <source>Allow %1 to use your camera?</source>
        <translation>Autoriser %1 à utiliser votre caméra&#xa0;?</translation>
    </message>
    <message>
        <source>Allow %1 to use your camera and microphone?</source>
        <translation>Autoriser %1 à utiliser votre caméra et votre micro&#xa0;?</translation>
    </message>
    <message>
        <source>Allow %1 to show notifications?</source>
        <translation>Autoriser %1 à afficher des notifications&#xa0;?</translation>
    </message>
    <message>
        <source>Allow %1 to know your location?</source>
        <translation>Autoriser %1 à connaître votre position&#xa0;?</translation>
    </message>
    <message>
        <source>Permission Request</source>
        <translation>Demande d&apos;autorisation</translation>
    </message>
</context>
<context>
    <name>CalendarService</name>
    <message>
        <source>Failed to get calendar token for %1</source>
        <translation>Impossible d&apos;obtenir le jeton d&apos;agenda pour %1</translation>
    </message>
    <message>
        <source>Empty access token for %1</source>
        <translation>Jeton d&apos;accès vide pour %1</translation>
    </message>
    <message>
        <source>Calendar access denied for %1 — reconnect the account.</source>
        <translation>Accès à l&apos;agenda refusé pour %1 — reconnectez le compte.</translation>
    </message>
    <message>
        <source>Failed to fetch calendar for %1</source>
        <translation>Impossible de récupérer l&apos;agenda de %1</translation>
    </message>
    <message>
        <source>Failed to get token for %1: %2</source>
        <translation>Impossible d&apos;obtenir le jeton pour %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Calendar event creation failed (HTTP %1) for %2: %3</source>
        <translation>Échec de la création de l&apos;événement (HTTP %1) pour %2&#xa0;: %3</translation>
    </message>
    <message>
        <source>Calendar write access denied for %1 — the account may need to be reconnected to grant calendar write permission.</source>
        <translation>Accès en écriture à l&apos;agenda refusé pour %1 — il faudra peut-être reconnecter le compte pour accorder l&apos;autorisation d&apos;écriture dans l&apos;agenda.</translation>
    </message>
    <message>
        <source>Update failed: empty event id</source>
        <translation>Échec de la mise à jour&#xa0;: identifiant d&apos;événement vide</translation>
    </message>
    <message>
        <source>Token error: </source>
        <translation>Erreur de jeton&#xa0;: </translation>
    </message>
    <message>
        <source>Empty access token</source>
        <translation>Jeton d&apos;accès vide</translation>
    </message>
    <message>
        <source>Update failed: </source>
        <translation>Échec de la mise à jour&#xa0;: </translation>
    </message>
    <message>
        <source>Delete failed: empty event id</source>
        <translation>Échec de la suppression&#xa0;: identifiant d&apos;événement vide</translation>
    </message>
    <message>
        <source>Delete failed: </source>
        <translation>Échec de la suppression&#xa0;: </translation>
    </message>
</context>
<context>
    <name>ChatPart</name>
    <message>
        <source>no invitees</source>
        <translation>aucun invité</translation>
    </message>
    <message>
        <source>invitees: %1</source>
        <translation>invités : %1</translation>
    </message>
    <message>
        <source>%1 (not among the upcoming events)</source>
        <translation>%1 (absent des événements à venir)</translation>
    </message>
    <message>
        <source>&quot;%1&quot;, %2, %3</source>
        <translation>« %1 », %2, %3</translation>
    </message>
    <message>
        <source>Move to the trash: &quot;%1&quot; from %2 (%3)</source>
        <translation>Placer dans la corbeille : « %1 » de %2 (%3)</translation>
    </message>
    <message>
        <source>Add the contact %1 &lt;%2&gt; (%3)</source>
        <translation>Ajouter le contact %1 &lt;%2&gt; (%3)</translation>
    </message>
    <message>
        <source>Create the event &quot;%1&quot;, %2, %3 (%4)</source>
        <translation>Créer l’événement « %1 », %2, %3 (%4)</translation>
    </message>
    <message>
        <source>title &quot;%1&quot;</source>
        <translation>titre « %1 »</translation>
    </message>
    <message>
        <source>time %1</source>
        <translation>horaire %1</translation>
    </message>
    <message>
        <source>Change the event %1 to %2 (%3)</source>
        <translation>Modifier l’événement %1 : %2 (%3)</translation>
    </message>
    <message>
        <source>nothing new</source>
        <translation>rien de nouveau</translation>
    </message>
    <message>
        <source>Delete the event %1 (%2)</source>
        <translation>Supprimer l’événement %1 (%2)</translation>
    </message>
    <message>
        <source>Allow these actions?</source>
        <translation>Autoriser ces actions ?</translation>
    </message>
    <message>
        <source>Allow</source>
        <translation>Autoriser</translation>
    </message>
    <message>
        <source>Don&apos;t Allow</source>
        <translation>Ne pas autoriser</translation>
    </message>
</context>
<context>
    <name>ContactsService</name>
    <message>
        <source>No access token available</source>
        <translation>Aucun jeton d&apos;accès disponible</translation>
    </message>
    <message>
        <source>Failed to create contact (HTTP %1): %2</source>
        <translation>Impossible de créer le contact (HTTP %1)&#xa0;: %2</translation>
    </message>
</context>
<context>
    <name>EditTabGroupDialog</name>
    <message>
        <source>Edit Tab Group</source>
        <translation>Modifier le groupe d&apos;onglets</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nom&#xa0;:</translation>
    </message>
    <message>
        <source>Group name</source>
        <translation>Nom du groupe</translation>
    </message>
    <message>
        <source>Color:</source>
        <translation>Couleur&#xa0;:</translation>
    </message>
    <message>
        <source>Tabs:</source>
        <translation>Onglets&#xa0;:</translation>
    </message>
    <message>
        <source>+ Add Tab</source>
        <translation>+ Ajouter un onglet</translation>
    </message>
    <message>
        <source>Delete Group</source>
        <translation>Supprimer le groupe</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Add Tab</source>
        <translation>Ajouter un onglet</translation>
    </message>
    <message>
        <source>Name (optional):</source>
        <translation>Nom (facultatif)&#xa0;:</translation>
    </message>
    <message>
        <source>Tab name</source>
        <translation>Nom de l&apos;onglet</translation>
    </message>
    <message>
        <source>URL:</source>
        <translation>URL&#xa0;:</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Delete Tab Group</source>
        <translation>Supprimer le groupe d&apos;onglets</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this group?
All tabs in the group will be closed.</source>
        <translation>Voulez-vous vraiment supprimer ce groupe&#xa0;?
Tous les onglets du groupe seront fermés.</translation>
    </message>
    <message>
        <source>Enter a web address, such as example.org.</source>
        <translation>Saisissez une adresse web, par exemple example.org.</translation>
    </message>
</context>
<context>
    <name>EngineView</name>
    <message>
        <source>Open Link in New Tab</source>
        <translation>Ouvrir le lien dans un nouvel onglet</translation>
    </message>
</context>
<context>
    <name>ExtensionsDialog</name>
    <message>
        <source>Password Vaults</source>
        <translation>Coffres de mots de passe</translation>
    </message>
    <message>
        <source>Connect to your password manager to auto-fill credentials</source>
        <translation>Connectez votre gestionnaire de mots de passe pour remplir automatiquement les identifiants</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Password Managers</source>
        <translation>Gestionnaires de mots de passe</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Connecté</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Déconnecter</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Se connecter</translation>
    </message>
    <message>
        <source>No extensions installed for this profile.

Click &apos;Browse Web Store&apos; to find extensions.</source>
        <translation>Aucune extension installée pour ce profil.

Cliquez sur «&#xa0;Parcourir le Web Store&#xa0;» pour trouver des extensions.</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Open %1</source>
        <extracomment>%1 is the extension&apos;s name</extracomment>
        <translation>Ouvrir %1</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Open Vault / Sign In</source>
        <translation>Ouvrir le coffre / Se connecter</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Extension ID: %1

Note: Extensions in Tessaravine are experimental.
Some features may not work as expected.</source>
        <translation>ID de l&apos;extension&#xa0;: %1

Remarque&#xa0;: les extensions sont expérimentales dans Tessaravine.
Certaines fonctionnalités peuvent ne pas fonctionner comme prévu.</translation>
    </message>
    <message>
        <source>

Use &apos;Open Vault&apos; to sign in or access settings.</source>
        <translation>

Utilisez «&#xa0;Ouvrir le coffre&#xa0;» pour vous connecter ou accéder aux paramètres.</translation>
    </message>
    <message>
        <source>Remove Extension</source>
        <translation>Supprimer l&apos;extension</translation>
    </message>
    <message>
        <source>Are you sure you want to remove this extension?</source>
        <translation>Voulez-vous vraiment supprimer cette extension&#xa0;?</translation>
    </message>
    <message>
        <source>Browse Web Store</source>
        <translation>Parcourir le Web Store</translation>
    </message>
    <message>
        <source>Find extensions in Chrome Web Store</source>
        <translation>Trouver des extensions dans le Chrome Web Store</translation>
    </message>
</context>
<context>
    <name>ExtensionsPart</name>
    <message>
        <source>Invalid URL</source>
        <translation>URL non valide</translation>
    </message>
    <message>
        <source>Could not extract extension ID from URL.

Please navigate to an extension&apos;s detail page.</source>
        <translation>Impossible d&apos;extraire l&apos;ID de l&apos;extension de l&apos;URL.

Veuillez accéder à la page de détails d&apos;une extension.</translation>
    </message>
    <message>
        <source>Extensions Not Supported</source>
        <translation>Extensions non prises en charge</translation>
    </message>
    <message>
        <source>Extensions cannot be installed in this version of Tessaravine: its web engine does not load them.</source>
        <translation>Impossible d&apos;installer des extensions dans cette version de Tessaravine&#xa0;: son moteur web ne les charge pas.</translation>
    </message>
</context>
<context>
    <name>FindBar</name>
    <message>
        <source>Find in page</source>
        <translation>Rechercher dans la page</translation>
    </message>
    <message>
        <source>↑</source>
        <translation>↑</translation>
    </message>
    <message>
        <source>Previous match</source>
        <translation>Occurrence précédente</translation>
    </message>
    <message>
        <source>↓</source>
        <translation>↓</translation>
    </message>
    <message>
        <source>Next match</source>
        <translation>Occurrence suivante</translation>
    </message>
    <message>
        <source>✕</source>
        <translation>✕</translation>
    </message>
    <message>
        <source>Close find bar</source>
        <translation>Fermer la barre de recherche</translation>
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
        <translation>Groupe d&apos;onglets</translation>
    </message>
</context>
<context>
    <name>GamePart</name>
    <message>
        <source>Back (Esc)</source>
        <translation>Retour (Échap)</translation>
    </message>
</context>
<context>
    <name>GroupsPart</name>
    <message>
        <source>Create New Tab Group</source>
        <translation>Créer un groupe d&apos;onglets</translation>
    </message>
    <message>
        <source>Unnamed group</source>
        <translation>Groupe sans nom</translation>
    </message>
</context>
<context>
    <name>LastPassLoginDialog</name>
    <message>
        <source>LastPass Setup</source>
        <translation>Configuration de LastPass</translation>
    </message>
    <message>
        <source>LastPass CLI not found</source>
        <translation>CLI LastPass introuvable</translation>
    </message>
    <message>
        <source>The LastPass CLI could not be found.

Please install it using:
  sudo apt install lastpass-cli

Or download from:
  %1</source>
        <translation>La CLI LastPass est introuvable.

Installez-la avec&#xa0;:
  sudo apt install lastpass-cli

Ou téléchargez-la depuis&#xa0;:
  %1</translation>
    </message>
    <message>
        <source>LastPass</source>
        <translation>LastPass</translation>
    </message>
    <message>
        <source>Sign in to your account</source>
        <translation>Connectez-vous à votre compte</translation>
    </message>
    <message>
        <source>Email Address</source>
        <translation>Adresse e-mail</translation>
    </message>
    <message>
        <source>Enter your email</source>
        <translation>Saisissez votre adresse e-mail</translation>
    </message>
    <message>
        <source>Master Password</source>
        <translation>Mot de passe principal</translation>
    </message>
    <message>
        <source>Enter your master password</source>
        <translation>Saisissez votre mot de passe principal</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Afficher</translation>
    </message>
    <message>
        <source>🔒  Your credentials are sent directly to LastPass servers using the official LastPass CLI. Tessaravine does not store or have access to your master password.</source>
        <translation>🔒  Vos identifiants sont envoyés directement aux serveurs de LastPass par l&apos;interface en ligne de commande officielle de LastPass. Tessaravine ne stocke pas votre mot de passe principal et n&apos;y a pas accès.</translation>
    </message>
    <message>
        <source>Log In</source>
        <translation>Se connecter</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Masquer</translation>
    </message>
    <message>
        <source>Please enter your email and master password.</source>
        <translation>Veuillez saisir votre adresse e-mail et votre mot de passe principal.</translation>
    </message>
    <message>
        <source>Signing in...</source>
        <translation>Connexion...</translation>
    </message>
    <message>
        <source>Authenticating...</source>
        <translation>Authentification...</translation>
    </message>
    <message>
        <source>Successfully signed in!</source>
        <translation>Connexion réussie&#xa0;!</translation>
    </message>
    <message>
        <source>Your LastPass account is now connected to Tessaravine.

Your device has been marked as trusted, so you won&apos;t need to approve again for 30 days.</source>
        <translation>Votre compte LastPass est maintenant connecté à Tessaravine.

Votre appareil a été marqué comme fiable&#xa0;: vous n&apos;aurez pas à approuver de nouveau pendant 30 jours.</translation>
    </message>
    <message>
        <source>Two-Factor Authentication</source>
        <translation>Authentification à deux facteurs</translation>
    </message>
    <message>
        <source>Enter your 6-digit authentication code:</source>
        <translation>Saisissez votre code d&apos;authentification à 6 chiffres&#xa0;:</translation>
    </message>
    <message>
        <source>Two-factor authentication cancelled</source>
        <translation>Authentification à deux facteurs annulée</translation>
    </message>
    <message>
        <source>📱 Approve on Phone</source>
        <translation>📱 Approuver sur le téléphone</translation>
    </message>
    <message>
        <source>Check your LastPass Authenticator app!</source>
        <translation>Consultez votre application LastPass Authenticator&#xa0;!</translation>
    </message>
    <message>
        <source>A push notification has been sent to your phone.

Open the LastPass Authenticator app and tap &quot;Approve&quot; to complete sign-in.

This dialog will close automatically when approved.</source>
        <translation>Une notification push a été envoyée sur votre téléphone.

Ouvrez l&apos;application LastPass Authenticator et appuyez sur «&#xa0;Approuver&#xa0;» pour terminer la connexion.

Cette fenêtre se fermera automatiquement après l&apos;approbation.</translation>
    </message>
    <message>
        <source>Login cancelled</source>
        <translation>Connexion annulée</translation>
    </message>
</context>
<context>
    <name>LoginDialog</name>
    <message>
        <source>Log in to Tessaravine</source>
        <translation>Se connecter à Tessaravine</translation>
    </message>
    <message>
        <source>Log in or Register</source>
        <translation>Se connecter ou s&apos;inscrire</translation>
    </message>
    <message>
        <source>We&apos;ll send a verification code to your email.</source>
        <translation>Nous allons envoyer un code de vérification à votre adresse e-mail.</translation>
    </message>
    <message>
        <source>Enter your email address</source>
        <translation>Saisissez votre adresse e-mail</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continuer</translation>
    </message>
    <message>
        <source>Enter Verification Code</source>
        <translation>Saisir le code de vérification</translation>
    </message>
    <message>
        <source>6-digit code</source>
        <translation>Code à 6 chiffres</translation>
    </message>
    <message>
        <source>Verify</source>
        <translation>Vérifier</translation>
    </message>
    <message>
        <source>Resend code</source>
        <translation>Renvoyer le code</translation>
    </message>
    <message>
        <source>Please enter a valid email address.</source>
        <translation>Veuillez saisir une adresse e-mail valide.</translation>
    </message>
    <message>
        <source>Code resent.</source>
        <translation>Code renvoyé.</translation>
    </message>
    <message>
        <source>Sending...</source>
        <translation>Envoi...</translation>
    </message>
    <message>
        <source>Verifying...</source>
        <translation>Vérification...</translation>
    </message>
    <message>
        <source>A 6-digit code was sent to %1</source>
        <translation>Un code à 6 chiffres a été envoyé à %1</translation>
    </message>
    <message>
        <source>expired</source>
        <extracomment>Looked for inside the server&apos;s message &quot;Code expired. Please request a new one.&quot; (context AccountManager): use the very word of that translation.</extracomment>
        <translation>expiré</translation>
    </message>
</context>
<context>
    <name>MainTabBar</name>
    <message>
        <source>New Session</source>
        <translation>Nouvelle session</translation>
    </message>
    <message>
        <source>New Tab</source>
        <translation>Nouvel onglet</translation>
    </message>
    <message>
        <source>Pop out to floating window</source>
        <translation>Détacher dans une fenêtre flottante</translation>
    </message>
    <message>
        <source>Show floating window</source>
        <translation>Afficher la fenêtre flottante</translation>
    </message>
    <message>
        <source>Pop out</source>
        <translation>Détacher</translation>
    </message>
    <message>
        <source>Launch in default browser</source>
        <translation>Lancer dans le navigateur par défaut</translation>
    </message>
    <message>
        <source>Pop out as Tessaravine window</source>
        <translation>Détacher dans une fenêtre Tessaravine</translation>
    </message>
    <message>
        <source>Pop out group</source>
        <translation>Détacher le groupe</translation>
    </message>
    <message>
        <source>Stop Recording</source>
        <translation>Arrêter l&apos;enregistrement</translation>
    </message>
    <message>
        <source>Start Recording</source>
        <translation>Démarrer l&apos;enregistrement</translation>
    </message>
    <message>
        <source>Show Time Tracking Panel</source>
        <translation>Afficher le panneau de suivi du temps</translation>
    </message>
    <message>
        <source>Collapse Time Tracking Panel</source>
        <translation>Réduire le panneau de suivi du temps</translation>
    </message>
    <message>
        <source>Hide Time Tracking Panel</source>
        <translation>Masquer le panneau de suivi du temps</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Sans titre</translation>
    </message>
    <message>
        <source>Fill password (LastPass)</source>
        <translation>Remplir le mot de passe (LastPass)</translation>
    </message>
    <message>
        <source>Fill password (LastPass)
Right-click to search the vault</source>
        <translation>Remplir le mot de passe (LastPass)
Clic droit pour rechercher dans le coffre</translation>
    </message>
    <message>
        <source>Tab Groups</source>
        <translation>Groupes d&apos;onglets</translation>
    </message>
    <message>
        <source>Reasoning effort for the session (claude --effort)</source>
        <translation>Effort de raisonnement pour la session (claude --effort)</translation>
    </message>
    <message>
        <source>Skip perms</source>
        <translation>Sans confirmation</translation>
    </message>
    <message>
        <source>Pass --dangerously-skip-permissions to claude — new sessions won&apos;t ask before running tools. Use at your own risk.</source>
        <translation>Transmet --dangerously-skip-permissions à claude — les nouvelles sessions ne demanderont pas de confirmation avant d&apos;exécuter des outils. À utiliser à vos risques et périls.</translation>
    </message>
    <message>
        <source>More tabs</source>
        <translation>Plus d&apos;onglets</translation>
    </message>
    <message>
        <source>Capture to Project</source>
        <translation>Capturer dans un projet</translation>
    </message>
    <message>
        <source>Claude Assistant</source>
        <translation>Assistant Claude</translation>
    </message>
    <message>
        <source>Email Assistant — Claude triages your inbox</source>
        <translation>Assistant e-mail — Claude trie votre boîte de réception</translation>
    </message>
    <message>
        <source>Fill password (Bitwarden)</source>
        <translation>Remplir le mot de passe (Bitwarden)</translation>
    </message>
    <message>
        <source>Password Vaults</source>
        <translation>Coffres de mots de passe</translation>
    </message>
    <message>
        <source>Project Time Tracker</source>
        <translation>Suivi du temps des projets</translation>
    </message>
    <message>
        <source>D</source>
        <translation>J</translation>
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
        <translation>Démarrer/arrêter l&apos;enregistrement</translation>
    </message>
    <message>
        <source>Time Tracking Panel</source>
        <translation>Panneau de suivi du temps</translation>
    </message>
    <message>
        <source>Active media</source>
        <translation>Média actif</translation>
    </message>
    <message>
        <source>Open in default browser</source>
        <translation>Ouvrir dans le navigateur par défaut</translation>
    </message>
    <message>
        <source>Name this group</source>
        <translation>Nommer ce groupe</translation>
    </message>
    <message>
        <source>Edit group...</source>
        <translation>Modifier le groupe...</translation>
    </message>
    <message>
        <source>Close group</source>
        <translation>Fermer le groupe</translation>
    </message>
    <message numerus="yes">
        <source>%n tab(s) with active media</source>
        <translation>
            <numerusform>%n onglet avec un média actif</numerusform>
            <numerusform>%n onglets avec un média actif</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ManageProjectsDialog</name>
    <message>
        <source>Manage Projects</source>
        <translation>Gérer les projets</translation>
    </message>
    <message>
        <source>Uncheck a project to hide it from the panel.
Hidden projects keep all their data.</source>
        <translation>Décochez un projet pour le masquer dans le panneau.
Les projets masqués conservent toutes leurs données.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>NavBar</name>
    <message>
        <source>Enter URL or search...</source>
        <translation>Saisissez une URL ou recherchez...</translation>
    </message>
    <message>
        <source>Add bookmark</source>
        <translation>Ajouter un favori</translation>
    </message>
    <message>
        <source>Install This Extension</source>
        <translation>Installer cette extension</translation>
    </message>
    <message>
        <source>Installing...</source>
        <translation>Installation...</translation>
    </message>
</context>
<context>
    <name>OnboardingTourController</name>
    <message>
        <source>Your profiles live here. Each one is its own browser identity — separate cookies, history, and extensions.</source>
        <translation>Vos profils se trouvent ici. Chacun est une identité de navigation distincte : cookies, historique et extensions séparés.</translation>
    </message>
    <message>
        <source>Assign apps to each profile. Click to launch them in that profile&apos;s isolated browser.</source>
        <translation>Attribuez des applications à chaque profil. Cliquez pour les lancer dans le navigateur isolé de ce profil.</translation>
    </message>
    <message>
        <source>Browser tabs work like you&apos;d expect — but they belong to whichever profile is selected.</source>
        <translation>Les onglets fonctionnent comme d’habitude, mais ils appartiennent au profil sélectionné.</translation>
    </message>
    <message>
        <source>Your address bar, navigation controls, and bookmark button.</source>
        <translation>Votre barre d’adresse, les commandes de navigation et le bouton des favoris.</translation>
    </message>
    <message>
        <source>Bookmarks sync from your Chrome profiles. Each Tessaravine profile can link to a different Chrome profile.</source>
        <translation>Les favoris sont synchronisés depuis vos profils Chrome. Chaque profil Tessaravine peut être lié à un profil Chrome différent.</translation>
    </message>
    <message>
        <source>Track time across projects. Hit play to start a timer, and it&apos;ll keep running even when you switch profiles.</source>
        <translation>Suivez le temps passé sur vos projets. Lancez un minuteur d’un clic : il continue de tourner même quand vous changez de profil.</translation>
    </message>
    <message>
        <source>Manage your projects, view usage history, and export timesheets from this panel.</source>
        <translation>Gérez vos projets, consultez l’historique d’utilisation et exportez vos feuilles de temps depuis ce panneau.</translation>
    </message>
    <message>
        <source>Your AI assistant. Chat with Claude right inside Tessaravine — it can see your tabs and help you work.</source>
        <translation>Votre assistant IA. Discutez avec Claude directement dans Tessaravine : il voit vos onglets et vous aide dans votre travail.</translation>
    </message>
</context>
<context>
    <name>OnboardingTourOverlay</name>
    <message>
        <source>%1 of %2</source>
        <extracomment>the tour&apos;s step counter: step %1 of %2 steps</extracomment>
        <translation>%1 sur %2</translation>
    </message>
    <message>
        <source>Got it!</source>
        <translation>J&apos;ai compris&#xa0;!</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <source>Skip Tour</source>
        <translation>Passer la visite</translation>
    </message>
</context>
<context>
    <name>PagesPart</name>
    <message>
        <source>No email account is connected. Connect one with “Connect Gmail” in the assistant panel, then check again.</source>
        <translation>Aucun compte e-mail n’est connecté. Connectez-en un avec « Connecter Gmail » dans le panneau de l’assistant, puis relevez à nouveau.</translation>
    </message>
    <message>
        <source>Check Email</source>
        <translation>Relever les e-mails</translation>
    </message>
    <message>
        <source>Sign In to Claude</source>
        <translation>Se connecter à Claude</translation>
    </message>
</context>
<context>
    <name>PasswordManagerService</name>
    <message>
        <source>LastPass CLI not found</source>
        <translation>CLI LastPass introuvable</translation>
    </message>
    <message>
        <source>Invalid email or master password</source>
        <translation>Adresse e-mail ou mot de passe principal incorrect</translation>
    </message>
    <message>
        <source>No pending 2FA</source>
        <translation>Aucune authentification à deux facteurs en attente</translation>
    </message>
    <message>
        <source>Login failed</source>
        <translation>Échec de la connexion</translation>
    </message>
    <message>
        <source>Network error. Please check your internet connection.</source>
        <translation>Erreur réseau. Veuillez vérifier votre connexion Internet.</translation>
    </message>
    <message>
        <source>Bitwarden CLI not found</source>
        <translation>CLI Bitwarden introuvable</translation>
    </message>
    <message>
        <source>Invalid email or password</source>
        <translation>Adresse e-mail ou mot de passe incorrect</translation>
    </message>
    <message>
        <source>No pending device verification</source>
        <translation>Aucune vérification d&apos;appareil en attente</translation>
    </message>
    <message>
        <source>Invalid master password</source>
        <translation>Mot de passe principal incorrect</translation>
    </message>
    <message>
        <source>No pending login</source>
        <translation>Aucune connexion en attente</translation>
    </message>
    <message>
        <source>Invalid verification code</source>
        <translation>Code de vérification incorrect</translation>
    </message>
    <message>
        <source>Failed to start LastPass CLI</source>
        <translation>Impossible de démarrer la CLI LastPass</translation>
    </message>
    <message>
        <source>Login timed out</source>
        <translation>Délai de connexion dépassé</translation>
    </message>
    <message>
        <source>Invalid password</source>
        <translation>Mot de passe incorrect</translation>
    </message>
    <message>
        <source>Email not found</source>
        <translation>Adresse e-mail introuvable</translation>
    </message>
    <message>
        <source>Login failed: </source>
        <translation>Échec de la connexion&#xa0;: </translation>
    </message>
    <message>
        <source>Unknown Bitwarden status: </source>
        <translation>État Bitwarden inconnu&#xa0;: </translation>
    </message>
</context>
<context>
    <name>ProfileDialog</name>
    <message>
        <source>Create Profile</source>
        <translation>Créer un profil</translation>
    </message>
    <message>
        <source>Edit Profile</source>
        <translation>Modifier le profil</translation>
    </message>
    <message>
        <source>Create New Profile</source>
        <translation>Créer un nouveau profil</translation>
    </message>
    <message>
        <source>Edit Profile (%1)</source>
        <extracomment>%1 is the profile&apos;s e-mail address</extracomment>
        <translation>Modifier le profil (%1)</translation>
    </message>
    <message>
        <source>Profile Name</source>
        <translation>Nom du profil</translation>
    </message>
    <message>
        <source>Enter name...</source>
        <translation>Saisissez un nom...</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>you@example.com</source>
        <translation>vous@example.com</translation>
    </message>
    <message>
        <source>Choose Color</source>
        <translation>Choisir une couleur</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Save Changes</source>
        <translation>Enregistrer les modifications</translation>
    </message>
    <message>
        <source>Delete Profile</source>
        <translation>Supprimer le profil</translation>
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
        <translation>Autre fournisseur de webmail</translation>
    </message>
    <message>
        <source>Webmail URL</source>
        <translation>URL du webmail</translation>
    </message>
    <message>
        <source>https://mail.example.com</source>
        <translation>https://mail.example.com</translation>
    </message>
    <message>
        <source>Used by %1</source>
        <translation>Utilisé par %1</translation>
    </message>
    <message>
        <source>a profile</source>
        <translation>un profil</translation>
    </message>
    <message>
        <source>Click to change avatar</source>
        <translation>Cliquez pour changer d&apos;avatar</translation>
    </message>
    <message>
        <source>Click to upload an avatar</source>
        <translation>Cliquez pour importer un avatar</translation>
    </message>
    <message>
        <source>App Order</source>
        <translation>Ordre des applications</translation>
    </message>
    <message>
        <source>Detecting email provider...</source>
        <translation>Détection du fournisseur de messagerie...</translation>
    </message>
    <message>
        <source>Could not detect provider — please select:</source>
        <translation>Fournisseur non détecté — veuillez le sélectionner&#xa0;:</translation>
    </message>
    <message>
        <source>Detected: %1</source>
        <extracomment>%1 is the e-mail provider found for the address, such as &quot;Gmail&quot; or &quot;Outlook&quot;</extracomment>
        <translation>Détecté&#xa0;: %1</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this profile?</source>
        <translation>Voulez-vous vraiment supprimer ce profil&#xa0;?</translation>
    </message>
    <message>
        <source>Choose Avatar Image</source>
        <translation>Choisir une image d&apos;avatar</translation>
    </message>
    <message>
        <source>Images (*.png *.jpg *.jpeg *.gif *.bmp *.webp)</source>
        <translation>Images (*.png *.jpg *.jpeg *.gif *.bmp *.webp)</translation>
    </message>
    <message>
        <source>Invalid Image</source>
        <translation>Image non valide</translation>
    </message>
    <message>
        <source>The selected file could not be read as an image.</source>
        <translation>Le fichier sélectionné n&apos;a pas pu être lu comme une image.</translation>
    </message>
    <message>
        <source>Select a provider</source>
        <translation>Sélectionnez un fournisseur</translation>
    </message>
</context>
<context>
    <name>ProfileSidebar</name>
    <message>
        <source>Remove from sidebar</source>
        <translation>Retirer de la barre latérale</translation>
    </message>
    <message>
        <source>Add Application</source>
        <translation>Ajouter une application</translation>
    </message>
    <message>
        <source>Edit Profile</source>
        <translation>Modifier le profil</translation>
    </message>
    <message>
        <source>Delete Profile</source>
        <translation>Supprimer le profil</translation>
    </message>
    <message>
        <source>Delete &quot;%1&quot;?</source>
        <translation>Supprimer «&#xa0;%1&#xa0;»&#xa0;?</translation>
    </message>
    <message>
        <source>This will remove the profile and all its apps. Your Google account data will not be affected.</source>
        <translation>Le profil et toutes ses applications seront supprimés. Les données de votre compte Google ne seront pas affectées.</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>Actualiser</translation>
    </message>
    <message>
        <source>Open as Browser Tab</source>
        <translation>Ouvrir dans un onglet du navigateur</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Renommer</translation>
    </message>
    <message>
        <source>Edit URL…</source>
        <translation>Modifier l&apos;URL…</translation>
    </message>
    <message>
        <source>Unpin</source>
        <translation>Désépingler</translation>
    </message>
    <message>
        <source>Pin current page</source>
        <translation>Épingler la page actuelle</translation>
    </message>
    <message>
        <source>Add current page as App</source>
        <translation>Ajouter la page actuelle comme application</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Remove %1</source>
        <extracomment>%1 is the app&apos;s name</extracomment>
        <translation>Retirer %1</translation>
    </message>
    <message>
        <source>Rename App</source>
        <translation>Renommer l&apos;application</translation>
    </message>
    <message>
        <source>Enter new name:</source>
        <translation>Saisissez le nouveau nom&#xa0;:</translation>
    </message>
    <message>
        <source>Edit App URL</source>
        <translation>Modifier l&apos;URL de l&apos;application</translation>
    </message>
    <message>
        <source>App URL:</source>
        <translation>URL de l&apos;application&#xa0;:</translation>
    </message>
    <message>
        <source>Remove App</source>
        <translation>Retirer l&apos;application</translation>
    </message>
    <message>
        <source>Remove %1 from this profile?</source>
        <translation>Retirer %1 de ce profil&#xa0;?</translation>
    </message>
    <message>
        <source>This will not affect your data in the app.</source>
        <translation>Vos données dans l&apos;application ne seront pas affectées.</translation>
    </message>
    <message>
        <source>beta</source>
        <translation>bêta</translation>
    </message>
    <message>
        <source>+ Add Profile</source>
        <translation>+ Profil</translation>
    </message>
    <message>
        <source>Add Profile</source>
        <translation>Ajouter un profil</translation>
    </message>
    <message>
        <source>Collapse sidebar</source>
        <translation>Réduire la barre latérale</translation>
    </message>
    <message>
        <source>Expand sidebar</source>
        <translation>Développer la barre latérale</translation>
    </message>
    <message>
        <source>Tidewrangler</source>
        <translation>Tidewrangler</translation>
    </message>
    <message>
        <source>Relay connected</source>
        <translation>Relais connecté</translation>
    </message>
    <message>
        <source>Relay disconnected</source>
        <translation>Relais déconnecté</translation>
    </message>
    <message>
        <source>Open in browser tab</source>
        <translation>Ouvrir dans un onglet du navigateur</translation>
    </message>
    <message>
        <source>Add app</source>
        <translation>Ajouter une application</translation>
    </message>
</context>
<context>
    <name>ProjectWindow</name>
    <message>
        <source>Paste captured material here — it lands in this project&apos;s inbox.</source>
        <translation>Collez ici le contenu capturé — il arrive dans la boîte de réception de ce projet.</translation>
    </message>
    <message>
        <source>Add to Inbox</source>
        <translation>Ajouter à la boîte de réception</translation>
    </message>
    <message>
        <source>Ask Claude about this project...</source>
        <translation>Posez une question à Claude sur ce projet...</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Envoyer</translation>
    </message>
    <message>
        <source>Inbox</source>
        <translation>Boîte de réception</translation>
    </message>
    <message>
        <source>Documents</source>
        <translation>Documents</translation>
    </message>
    <message>
        <source>Sheets</source>
        <translation>Tableaux</translation>
    </message>
    <message>
        <source>Diagrams</source>
        <translation>Diagrammes</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Images</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <extracomment>a section of the project tree: %1 its name (&quot;Inbox&quot;), %2 how many files it holds</extracomment>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Claude CLI not found. Install Claude Code to chat in this project.</source>
        <translation>CLI Claude introuvable. Installez Claude Code pour discuter dans ce projet.</translation>
    </message>
    <message>
        <source>Claude error (exit %1): %2</source>
        <translation>Erreur de Claude (code de sortie %1)&#xa0;: %2</translation>
    </message>
    <message>
        <source>Claude returned an empty response. Try again.</source>
        <translation>Claude a renvoyé une réponse vide. Réessayez.</translation>
    </message>
    <message>
        <source>Claude Code could not be started.</source>
        <translation>Impossible de démarrer Claude Code.</translation>
    </message>
    <message>
        <source>Claude did not answer in time, so the run was stopped. Try again.</source>
        <translation>Claude n’a pas répondu à temps, l’exécution a donc été arrêtée. Réessayez.</translation>
    </message>
    <message>
        <source>&amp;Project</source>
        <translation>&amp;Projet</translation>
    </message>
    <message>
        <source>&amp;Rename...</source>
        <translation>&amp;Renommer...</translation>
    </message>
    <message>
        <source>&amp;Delete...</source>
        <translation>&amp;Supprimer...</translation>
    </message>
    <message>
        <source>Rename Project</source>
        <translation>Renommer le projet</translation>
    </message>
    <message>
        <source>New name:</source>
        <translation>Nouveau nom&#xa0;:</translation>
    </message>
    <message>
        <source>Delete Project</source>
        <translation>Supprimer le projet</translation>
    </message>
    <message>
        <source>Delete the project “%1”?</source>
        <translation>Supprimer le projet «&#xa0;%1&#xa0;»&#xa0;?</translation>
    </message>
    <message>
        <source>Its folder, with every note and capture in it, is moved to the trash.</source>
        <translation>Son dossier, avec toutes les notes et captures qu’il contient, est placé dans la corbeille.</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
</context>
<context>
    <name>ProjectsPart</name>
    <message>
        <source>Projects</source>
        <translation>Projets</translation>
    </message>
    <message>
        <source>New Project...</source>
        <translation>Nouveau projet...</translation>
    </message>
    <message>
        <source>New Project</source>
        <translation>Nouveau projet</translation>
    </message>
    <message>
        <source>Project name:</source>
        <translation>Nom du projet&#xa0;:</translation>
    </message>
    <message>
        <source>(untitled)</source>
        <translation>(sans titre)</translation>
    </message>
</context>
<context>
    <name>ScreenPicker</name>
    <message>
        <source>Screen Sharing</source>
        <translation>Partage d&apos;écran</translation>
    </message>
    <message>
        <source>Share your screen?</source>
        <translation>Partager votre écran&#xa0;?</translation>
    </message>
    <message>
        <source>The page asks to see what is on your screen.</source>
        <translation>La page demande à voir ce qui est affiché sur votre écran.</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Partager</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Écran</translation>
    </message>
    <message>
        <source>%1
%2 × %3 at %4, %5</source>
        <translation>%1
%2 × %3 en position %4, %5</translation>
    </message>
    <message>
        <source>No display found</source>
        <translation>Aucun écran détecté</translation>
    </message>
</context>
<context>
    <name>SettingsDialog</name>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Compte</translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation>Profils</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Affichage</translation>
    </message>
    <message>
        <source>Time Tracking</source>
        <translation>Suivi du temps</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Log in to sync your profiles, apps, and settings across devices.</source>
        <translation>Connectez-vous pour synchroniser vos profils, applications et paramètres sur tous vos appareils.</translation>
    </message>
    <message>
        <source>Log in / Register</source>
        <translation>Se connecter / S&apos;inscrire</translation>
    </message>
    <message>
        <source>Log Out</source>
        <translation>Se déconnecter</translation>
    </message>
    <message>
        <source>Are you sure you want to log out?</source>
        <translation>Voulez-vous vraiment vous déconnecter&#xa0;?</translation>
    </message>
    <message>
        <source>Browser Profiles</source>
        <translation>Profils du navigateur</translation>
    </message>
    <message>
        <source>+ Create Profile</source>
        <translation>+ Créer un profil</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Delete Profile</source>
        <translation>Supprimer le profil</translation>
    </message>
    <message>
        <source>Delete profile &quot;%1&quot;?

This will remove all tabs and apps for this profile.</source>
        <translation>Supprimer le profil «&#xa0;%1&#xa0;»&#xa0;?

Tous les onglets et toutes les applications de ce profil seront supprimés.</translation>
    </message>
    <message>
        <source>Display Settings</source>
        <translation>Paramètres d&apos;affichage</translation>
    </message>
    <message>
        <source>Dark mode</source>
        <translation>Mode sombre</translation>
    </message>
    <message>
        <source>Show bookmark bar</source>
        <translation>Afficher la barre de favoris</translation>
    </message>
    <message>
        <source>Shatter transition effect</source>
        <translation>Effet de transition «&#xa0;éclatement&#xa0;»</translation>
    </message>
    <message>
        <source>Colored profile outline</source>
        <translation>Contour coloré du profil</translation>
    </message>
    <message>
        <source>Show Tidewrangler in sidebar</source>
        <translation>Afficher Tidewrangler dans la barre latérale</translation>
    </message>
    <message>
        <source>Menu size</source>
        <translation>Taille du menu</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>Petite</translation>
    </message>
    <message>
        <source>Large</source>
        <translation>Grande</translation>
    </message>
    <message>
        <source>New tab page URL</source>
        <translation>URL de la page Nouvel onglet</translation>
    </message>
    <message>
        <source>Time Tracking Settings</source>
        <translation>Paramètres du suivi du temps</translation>
    </message>
    <message>
        <source>Track time spent in apps</source>
        <translation>Suivre le temps passé dans les applications</translation>
    </message>
    <message>
        <source>When enabled, Tessaravine records which apps, tabs, and games you use and for how long.</source>
        <translation>Lorsque cette option est activée, Tessaravine enregistre les applications, onglets et jeux que vous utilisez, et pendant combien de temps.</translation>
    </message>
    <message>
        <source>Mark as idle after</source>
        <translation>Marquer comme inactif après</translation>
    </message>
    <message>
        <source> minutes of inactivity</source>
        <translation> minutes d&apos;inactivité</translation>
    </message>
    <message>
        <source>Don&apos;t idle while media is playing</source>
        <translation>Ne pas passer en inactif pendant la lecture d&apos;un média</translation>
    </message>
    <message>
        <source>Keeps tracking active when a video or audio is playing (e.g. YouTube, Spotify).</source>
        <translation>Poursuit le suivi pendant la lecture d&apos;une vidéo ou d&apos;un son (par ex. YouTube, Spotify).</translation>
    </message>
</context>
<context>
    <name>Tessaravine</name>
    <message>
        <source>Unnamed group</source>
        <translation>Groupe sans nom</translation>
    </message>
    <message>
        <source>Time Tracking</source>
        <translation>Suivi du temps</translation>
    </message>
    <message>
        <source>Projects</source>
        <translation>Projets</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Pinned to: %1</source>
        <extracomment>%1 is the web address the app is pinned to</extracomment>
        <translation>Épinglé à&#xa0;: %1</translation>
    </message>
    <message>
        <source>Add as App</source>
        <translation>Ajouter comme application</translation>
    </message>
    <message>
        <source>App name:</source>
        <translation>Nom de l&apos;application&#xa0;:</translation>
    </message>
    <message>
        <source>Add to new group</source>
        <translation>Ajouter à un nouveau groupe</translation>
    </message>
    <message>
        <source>Add to existing group</source>
        <translation>Ajouter à un groupe existant</translation>
    </message>
    <message>
        <source>Remove from group</source>
        <translation>Retirer du groupe</translation>
    </message>
    <message>
        <source>Tessaravine</source>
        <translation>Tessaravine</translation>
    </message>
    <message>
        <source>Welcome to Tessaravine</source>
        <translation>Bienvenue dans Tessaravine</translation>
    </message>
    <message>
        <source>Gather your web apps by profile. Each profile keeps its own sign-ins.</source>
        <translation>Regroupez vos applications web par profil. Chaque profil conserve ses propres connexions.</translation>
    </message>
    <message>
        <source>Create Profile</source>
        <translation>Créer un profil</translation>
    </message>
    <message>
        <source>Log in / Register</source>
        <translation>Se connecter / S&apos;inscrire</translation>
    </message>
    <message>
        <source>Log out</source>
        <translation>Se déconnecter</translation>
    </message>
    <message>
        <source>&amp;Tessaravine</source>
        <translation>&amp;Tessaravine</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>Paramètres…</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Show Tessaravine</source>
        <translation>Afficher Tessaravine</translation>
    </message>
    <message>
        <source>Logged in as %1</source>
        <translation>Connecté en tant que %1</translation>
    </message>
    <message>
        <source>New Tab</source>
        <translation>Nouvel onglet</translation>
    </message>
    <message>
        <source>Show Tour</source>
        <translation>Afficher la visite</translation>
    </message>
    <message>
        <source>The tour walks through a profile&apos;s window. Create a profile first, then choose Show Tour again.</source>
        <translation>La visite parcourt la fenêtre d’un profil. Créez d’abord un profil, puis choisissez à nouveau « Afficher la visite ».</translation>
    </message>
</context>
<context>
    <name>TimePart</name>
    <message>
        <source>Time Tracking</source>
        <translation>Suivi du temps</translation>
    </message>
    <message>
        <source>There is no project to record time for. Create one with “+ New Project” in the Time Tracking panel, then press record again.</source>
        <translation>Aucun projet pour lequel enregistrer du temps. Créez-en un avec « + Nouveau projet » dans le panneau de suivi du temps, puis relancez l’enregistrement.</translation>
    </message>
    <message>
        <source>Export Complete</source>
        <translation>Exportation terminée</translation>
    </message>
    <message>
        <source>Time data exported to:
%1</source>
        <translation>Données de temps exportées vers&#xa0;:
%1</translation>
    </message>
    <message>
        <source>Export Failed</source>
        <translation>Échec de l&apos;exportation</translation>
    </message>
    <message>
        <source>Could not export time data. Make sure you&apos;re logged in and have an internet connection.</source>
        <translation>Impossible d&apos;exporter les données de temps. Vérifiez que vous êtes connecté et que vous disposez d&apos;une connexion Internet.</translation>
    </message>
    <message>
        <source>Time Check-In</source>
        <translation>Point sur le suivi du temps</translation>
    </message>
    <message>
        <source>Are you still working on &quot;%1&quot;?</source>
        <translation>Travaillez-vous toujours sur «&#xa0;%1&#xa0;»&#xa0;?</translation>
    </message>
    <message>
        <source>Click Yes to continue tracking, or No to stop the timer.
Auto-stops in %1 seconds if no response.</source>
        <translation>Cliquez sur Oui pour continuer le suivi, ou sur Non pour arrêter le minuteur.
Arrêt automatique dans %1 secondes sans réponse.</translation>
    </message>
</context>
<context>
    <name>TimeTrackingDialog</name>
    <message>
        <source>Time Project</source>
        <translation>Projet de suivi</translation>
    </message>
    <message>
        <source>Create Time Project</source>
        <translation>Créer un projet de suivi</translation>
    </message>
    <message>
        <source>Project name</source>
        <translation>Nom du projet</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nom&#xa0;:</translation>
    </message>
    <message>
        <source>Optional description</source>
        <translation>Description facultative</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Description&#xa0;:</translation>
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
        <translation>Application</translation>
    </message>
    <message>
        <source>Scope:</source>
        <translation>Portée&#xa0;:</translation>
    </message>
    <message>
        <source>Profile:</source>
        <translation>Profil&#xa0;:</translation>
    </message>
    <message>
        <source>App:</source>
        <translation>Application&#xa0;:</translation>
    </message>
    <message>
        <source> hrs</source>
        <translation> h</translation>
    </message>
    <message>
        <source> min</source>
        <translation> min</translation>
    </message>
    <message>
        <source>Check-in:</source>
        <translation>Point de suivi&#xa0;:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Edit Time Tracking Project</source>
        <translation>Modifier le projet de suivi du temps</translation>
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
        <translation>Application</translation>
    </message>
    <message>
        <source>Time Tracking</source>
        <translation>Suivi du temps</translation>
    </message>
    <message>
        <source>Manage projects</source>
        <translation>Gérer les projets</translation>
    </message>
    <message>
        <source>Projects</source>
        <translation>Projets</translation>
    </message>
    <message>
        <source>Usage</source>
        <translation>Utilisation</translation>
    </message>
    <message>
        <source>+ New Project</source>
        <translation>+ Nouveau projet</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Aujourd&apos;hui</translation>
    </message>
    <message>
        <source>View History</source>
        <translation>Afficher l&apos;historique</translation>
    </message>
    <message>
        <source>Export Data</source>
        <translation>Exporter les données</translation>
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
        <translation>Aucun projet pour l&apos;instant.
Cliquez sur «&#xa0;+ Nouveau projet&#xa0;» pour commencer le suivi.</translation>
    </message>
    <message>
        <source>Add manual time</source>
        <translation>Ajouter du temps manuellement</translation>
    </message>
    <message>
        <source>Edit project</source>
        <translation>Modifier le projet</translation>
    </message>
    <message>
        <source>Hide from panel</source>
        <translation>Masquer du panneau</translation>
    </message>
    <message>
        <source>Hide history</source>
        <translation>Masquer l&apos;historique</translation>
    </message>
    <message>
        <source>Show history</source>
        <translation>Afficher l&apos;historique</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Démarrer</translation>
    </message>
    <message>
        <source>now</source>
        <translation>maintenant</translation>
    </message>
    <message>
        <source>No time entries yet</source>
        <translation>Aucune entrée de temps pour l&apos;instant</translation>
    </message>
    <message>
        <source>This Week</source>
        <translation>Cette semaine</translation>
    </message>
    <message>
        <source>Earlier (view history)</source>
        <translation>Plus tôt (afficher l&apos;historique)</translation>
    </message>
    <message>
        <source>No usage data for %1.</source>
        <extracomment>%1 is &quot;today&quot; or a date such as &quot;Mar 14&quot;</extracomment>
        <translation>Aucune donnée d&apos;utilisation pour %1.</translation>
    </message>
    <message>
        <source>today</source>
        <translation>aujourd&apos;hui</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Inconnu</translation>
    </message>
    <message>
        <source> active</source>
        <translation> d&apos;activité</translation>
    </message>
</context>
<context>
    <name>VantrelReporter</name>
    <message>
        <source>%1 limit reached</source>
        <extracomment>a desktop notification: %1 is the name of the usage limit</extracomment>
        <translation>Limite %1 atteinte</translation>
    </message>
    <message>
        <source>%1 approaching limit (%2%)</source>
        <extracomment>a desktop notification: %1 is the name of the usage limit, %2 the percentage of it used so far (followed by a percent sign)</extracomment>
        <translation>Limite %1 bientôt atteinte (%2&#xa0;%)</translation>
    </message>
</context>
<context>
    <name>VaultEntryDetails</name>
    <message>
        <source>‹ Back</source>
        <translation>‹ Retour</translation>
    </message>
    <message>
        <source>Fill on this page</source>
        <translation>Remplir sur cette page</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Copié</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>Reveal</source>
        <translation>Afficher</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Masquer</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Groupe</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Nom d&apos;utilisateur</translation>
    </message>
    <message>
        <source>Last modified</source>
        <translation>Dernière modification</translation>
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
        <translation>CLI LastPass introuvable.</translation>
    </message>
    <message>
        <source>Your LastPass session has expired.

Would you like to log in again?</source>
        <translation>Votre session LastPass a expiré.

Voulez-vous vous reconnecter&#xa0;?</translation>
    </message>
    <message>
        <source>Navigate to a website first to fill passwords.</source>
        <translation>Accédez d&apos;abord à un site web pour remplir les mots de passe.</translation>
    </message>
    <message>
        <source>Syncing with LastPass...</source>
        <translation>Synchronisation avec LastPass...</translation>
    </message>
    <message>
        <source>Could not retrieve credentials.</source>
        <translation>Impossible de récupérer les identifiants.</translation>
    </message>
    <message>
        <source>Bitwarden</source>
        <translation>Bitwarden</translation>
    </message>
    <message>
        <source>Bitwarden CLI not found.</source>
        <translation>CLI Bitwarden introuvable.</translation>
    </message>
    <message>
        <source>Your Bitwarden vault is locked.

Would you like to unlock it now?</source>
        <translation>Votre coffre Bitwarden est verrouillé.

Voulez-vous le déverrouiller maintenant&#xa0;?</translation>
    </message>
    <message>
        <source>No active browser to fill credentials.</source>
        <translation>Aucun navigateur actif pour remplir les identifiants.</translation>
    </message>
    <message>
        <source>Navigate to a login page first.</source>
        <translation>Accédez d&apos;abord à une page de connexion.</translation>
    </message>
    <message>
        <source>Syncing with Bitwarden...</source>
        <translation>Synchronisation avec Bitwarden...</translation>
    </message>
    <message>
        <source>Searching for passwords...</source>
        <translation>Recherche de mots de passe...</translation>
    </message>
    <message>
        <source>No saved passwords found for %1</source>
        <translation>Aucun mot de passe enregistré trouvé pour %1</translation>
    </message>
</context>
<context>
    <name>VaultPopup</name>
    <message>
        <source>Refresh Vault</source>
        <translation>Actualiser le coffre</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Search vault…</source>
        <translation>Rechercher dans le coffre…</translation>
    </message>
    <message>
        <source>(no username)</source>
        <translation>(aucun nom d&apos;utilisateur)</translation>
    </message>
    <message>
        <source>Show details</source>
        <translation>Afficher les détails</translation>
    </message>
    <message>
        <source>No matches</source>
        <translation>Aucun résultat</translation>
    </message>
    <message>
        <source>Sync failed: saved vault</source>
        <translation>Échec de la synchronisation : coffre enregistré</translation>
    </message>
    <message>
        <source>Could not read vault</source>
        <translation>Impossible de lire le coffre</translation>
    </message>
    <message>
        <source>Syncing...</source>
        <translation>Synchronisation...</translation>
    </message>
</context>
</TS>
