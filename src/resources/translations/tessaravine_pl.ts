<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl" sourcelanguage="en">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About Tessaravine</source>
        <translation>O programie Tessaravine</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Wersja %1</translation>
    </message>
    <message>
        <source>Multi-profile browser</source>
        <translation>Przeglądarka z wieloma profilami</translation>
    </message>
    <message>
        <source>© Ostrevane. All rights reserved.</source>
        <translation>© Ostrevane. Wszelkie prawa zastrzeżone.</translation>
    </message>
    <message>
        <source>Terms &amp;&amp; Conditions</source>
        <translation>Regulamin &amp;&amp; warunki</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>Polityka prywatności</translation>
    </message>
</context>
<context>
    <name>AccountManager</name>
    <message>
        <source>Could not send verification code. Check your connection.</source>
        <translation>Nie udało się wysłać kodu weryfikacyjnego. Sprawdź połączenie.</translation>
    </message>
    <message>
        <source>Verification failed. Check your connection.</source>
        <translation>Weryfikacja nie powiodła się. Sprawdź połączenie.</translation>
    </message>
    <message>
        <source>Please wait before requesting another code.</source>
        <translation>Zaczekaj chwilę, zanim poprosisz o kolejny kod.</translation>
    </message>
    <message>
        <source>Code expired. Please request a new one.</source>
        <extracomment>Must hold the login dialog&apos;s word for &quot;expired&quot; (context LoginDialog), which sends the person back to ask for a new code.</extracomment>
        <translation>Kod wygasł. Poproś o nowy.</translation>
    </message>
    <message>
        <source>Incorrect code. Please try again.</source>
        <translation>Nieprawidłowy kod. Spróbuj ponownie.</translation>
    </message>
</context>
<context>
    <name>AccountPart</name>
    <message>
        <source>Login Failed</source>
        <translation>Logowanie nie powiodło się</translation>
    </message>
    <message>
        <source>Logging out...</source>
        <translation>Wylogowywanie...</translation>
    </message>
    <message>
        <source>No system keyring is running: you will need to sign in again after a restart</source>
        <translation>Nie działa żaden systemowy pęk kluczy: po ponownym uruchomieniu trzeba będzie zalogować się ponownie</translation>
    </message>
</context>
<context>
    <name>AddAppDialog</name>
    <message>
        <source>GOOGLE APPS</source>
        <translation>APLIKACJE GOOGLE</translation>
    </message>
    <message>
        <source>MICROSOFT APPS</source>
        <translation>APLIKACJE MICROSOFT</translation>
    </message>
    <message>
        <source>YAHOO APPS</source>
        <translation>APLIKACJE YAHOO</translation>
    </message>
    <message>
        <source>APPLE APPS</source>
        <translation>APLIKACJE APPLE</translation>
    </message>
    <message>
        <source>POPULAR APPS</source>
        <translation>POPULARNE APLIKACJE</translation>
    </message>
    <message>
        <source>Add App</source>
        <translation>Dodaj aplikację</translation>
    </message>
    <message>
        <source>Search apps...</source>
        <translation>Szukaj aplikacji...</translation>
    </message>
    <message>
        <source>YOUR APPS</source>
        <translation>TWOJE APLIKACJE</translation>
    </message>
    <message>
        <source>ADD CUSTOM APP</source>
        <translation>DODAJ WŁASNĄ APLIKACJĘ</translation>
    </message>
    <message>
        <source>App name</source>
        <translation>Nazwa aplikacji</translation>
    </message>
    <message>
        <source>https://...</source>
        <translation>https://...</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Dodaj</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
</context>
<context>
    <name>AddTimeDialog</name>
    <message>
        <source>Add Time</source>
        <translation>Dodaj czas</translation>
    </message>
    <message>
        <source>Add time to &quot;%1&quot;</source>
        <extracomment>%1 is the time-tracking project&apos;s name</extracomment>
        <translation>Dodaj czas do „%1”</translation>
    </message>
    <message>
        <source> hrs</source>
        <translation> godz.</translation>
    </message>
    <message>
        <source> min</source>
        <translation> min</translation>
    </message>
    <message>
        <source>Optional note</source>
        <translation>Notatka (opcjonalnie)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Dodaj</translation>
    </message>
</context>
<context>
    <name>AssistantPanel</name>
    <message>
        <source>Email Assistant</source>
        <translation>Asystent poczty</translation>
    </message>
    <message>
        <source>Collapse panel</source>
        <translation>Zwiń panel</translation>
    </message>
    <message>
        <source>Connect Gmail</source>
        <translation>Połącz z Gmail</translation>
    </message>
    <message>
        <source>Check Email</source>
        <translation>Sprawdź pocztę</translation>
    </message>
    <message>
        <source>Checking...</source>
        <translation>Sprawdzanie...</translation>
    </message>
    <message>
        <source>Analyzing your inbox...</source>
        <translation>Analizowanie skrzynki odbiorczej...</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Rozłącz</translation>
    </message>
    <message>
        <source>No accounts connected</source>
        <translation>Brak połączonych kont</translation>
    </message>
    <message>
        <source>No digest available</source>
        <translation>Brak podsumowania</translation>
    </message>
    <message numerus="yes">
        <source>%n urgent</source>
        <translation>
            <numerusform> Pilne: %n</numerusform>
            <numerusform> Pilne: %n</numerusform>
            <numerusform> Pilne: %n</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n need reply</source>
        <translation>
            <numerusform> Czeka na odpowiedź: %n</numerusform>
            <numerusform> Czeka na odpowiedź: %n</numerusform>
            <numerusform> Czeka na odpowiedź: %n</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>AssistantPart</name>
    <message>
        <source>Connect Email Account</source>
        <translation>Połącz konto e-mail</translation>
    </message>
</context>
<context>
    <name>BitwardenLoginDialog</name>
    <message>
        <source>🔒  Your credentials are sent directly to Bitwarden servers using the official Bitwarden CLI. Tessaravine does not store or have access to your master password.</source>
        <translation>🔒  Twoje dane logowania są wysyłane bezpośrednio na serwery Bitwarden za pomocą oficjalnego Bitwarden CLI. Tessaravine nie przechowuje Twojego hasła głównego ani nie ma do niego dostępu.</translation>
    </message>
    <message>
        <source>Bitwarden Setup</source>
        <translation>Konfiguracja Bitwarden</translation>
    </message>
    <message>
        <source>Bitwarden CLI not found</source>
        <translation>Nie znaleziono Bitwarden CLI</translation>
    </message>
    <message>
        <source>The Bitwarden CLI could not be found.

Please install it using:
  npm install -g @bitwarden/cli

Or download from:
  %1</source>
        <translation>Nie znaleziono Bitwarden CLI.

Zainstaluj je poleceniem:
  npm install -g @bitwarden/cli

lub pobierz ze strony:
  %1</translation>
    </message>
    <message>
        <source>Bitwarden</source>
        <translation>Bitwarden</translation>
    </message>
    <message>
        <source>Email Address</source>
        <translation>Adres e-mail</translation>
    </message>
    <message>
        <source>you@example.com</source>
        <translation>you@example.com</translation>
    </message>
    <message>
        <source>Master Password</source>
        <translation>Hasło główne</translation>
    </message>
    <message>
        <source>Log In</source>
        <translation>Zaloguj się</translation>
    </message>
    <message>
        <source>Enter your master password to unlock:</source>
        <translation>Wpisz hasło główne, aby odblokować:</translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation>Odblokuj</translation>
    </message>
    <message>
        <source>✓ Vault is unlocked</source>
        <translation>✓ Sejf jest odblokowany</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Gotowe</translation>
    </message>
    <message>
        <source>Checking vault status...</source>
        <translation>Sprawdzanie stanu sejfu...</translation>
    </message>
    <message>
        <source>Please enter email and password</source>
        <translation>Wpisz adres e-mail i hasło</translation>
    </message>
    <message>
        <source>Logging in...</source>
        <translation>Logowanie...</translation>
    </message>
    <message>
        <source>Authenticating...</source>
        <translation>Uwierzytelnianie...</translation>
    </message>
    <message>
        <source>Please enter your master password</source>
        <translation>Wpisz hasło główne</translation>
    </message>
    <message>
        <source>Unlocking...</source>
        <translation>Odblokowywanie...</translation>
    </message>
    <message>
        <source>Unlocking vault...</source>
        <translation>Odblokowywanie sejfu...</translation>
    </message>
    <message>
        <source>Login Successful!</source>
        <translation>Zalogowano pomyślnie!</translation>
    </message>
    <message>
        <source>Your Bitwarden account is now connected.

Click the password button in the toolbar to fill credentials.</source>
        <translation>Twoje konto Bitwarden jest teraz połączone.

Kliknij przycisk hasła na pasku narzędzi, aby wypełnić dane logowania.</translation>
    </message>
    <message>
        <source>Vault Unlocked!</source>
        <translation>Sejf odblokowany!</translation>
    </message>
    <message>
        <source>Your Bitwarden vault is now accessible.</source>
        <translation>Twój sejf Bitwarden jest teraz dostępny.</translation>
    </message>
    <message>
        <source>Two-factor authentication required</source>
        <translation>Wymagane uwierzytelnianie dwuskładnikowe</translation>
    </message>
    <message>
        <source>Two-Factor Authentication</source>
        <translation>Uwierzytelnianie dwuskładnikowe</translation>
    </message>
    <message>
        <source>Enter your two-factor authentication code:</source>
        <translation>Wpisz kod uwierzytelniania dwuskładnikowego:</translation>
    </message>
    <message>
        <source>Verify</source>
        <translation>Zweryfikuj</translation>
    </message>
    <message>
        <source>Device Verification</source>
        <translation>Weryfikacja urządzenia</translation>
    </message>
    <message>
        <source>Bitwarden sent a verification code to your email.
Check your email in Tessaravine and enter the code below:</source>
        <translation>Bitwarden wysłał kod weryfikacyjny na Twój adres e-mail.
Sprawdź pocztę w Tessaravine i wpisz kod poniżej:</translation>
    </message>
    <message>
        <source>Enter verification code</source>
        <translation>Wpisz kod weryfikacyjny</translation>
    </message>
    <message>
        <source>Device verification cancelled</source>
        <translation>Anulowano weryfikację urządzenia</translation>
    </message>
</context>
<context>
    <name>BookmarkBar</name>
    <message>
        <source>Sync from Chrome (%1)
Edit profile to change Chrome account</source>
        <extracomment>%1 is the name of the linked Chrome profile folder, such as &quot;Default&quot;</extracomment>
        <translation>Synchronizacja z Chrome (%1)
Edytuj profil, aby zmienić konto Chrome</translation>
    </message>
    <message>
        <source>Tab Groups</source>
        <translation>Grupy kart</translation>
    </message>
    <message>
        <source>Create New Tab Group</source>
        <translation>Utwórz nową grupę kart</translation>
    </message>
    <message>
        <source>Unnamed group</source>
        <translation>Grupa bez nazwy</translation>
    </message>
    <message>
        <source>(empty)</source>
        <translation>(pusto)</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Otwórz</translation>
    </message>
    <message>
        <source>Open in New Tab</source>
        <translation>Otwórz w nowej karcie</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edytuj</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Usuń</translation>
    </message>
    <message>
        <source>Sync from Chrome</source>
        <translation>Synchronizuj z Chrome</translation>
    </message>
    <message>
        <source>Replace this profile&apos;s bookmarks with those of Chrome profile %1?</source>
        <translation>Zastąpić zakładki tego profilu zakładkami z profilu Chrome %1?</translation>
    </message>
    <message numerus="yes">
        <source>%n more bookmarks</source>
        <translation>
            <numerusform>Więcej zakładek: %n</numerusform>
            <numerusform>Więcej zakładek: %n</numerusform>
            <numerusform>Więcej zakładek: %n</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>BookmarkDialog</name>
    <message>
        <source>Add Bookmark</source>
        <translation>Dodaj zakładkę</translation>
    </message>
    <message>
        <source>Edit Folder</source>
        <translation>Edytuj folder</translation>
    </message>
    <message>
        <source>Edit Bookmark</source>
        <translation>Edytuj zakładkę</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nazwa:</translation>
    </message>
    <message>
        <source>URL:</source>
        <translation>URL:</translation>
    </message>
    <message>
        <source>Folder:</source>
        <translation>Folder:</translation>
    </message>
    <message>
        <source>Bookmark Bar</source>
        <translation>Pasek zakładek</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Dodaj</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Zapisz</translation>
    </message>
    <message>
        <source>Select &quot;%1&quot;</source>
        <translation>Wybierz „%1”</translation>
    </message>
</context>
<context>
    <name>BridgePart</name>
    <message>
        <source>Tidewrangler is still reading its settings. Try again in a moment.</source>
        <translation>Tidewrangler wciąż wczytuje swoje ustawienia. Spróbuj ponownie za chwilę.</translation>
    </message>
    <message>
        <source>Tidewrangler is not set up yet: a session runs through your relay. Enter the relay&apos;s WebSocket URL under Settings, press Save, then start the session again.</source>
        <translation>Tidewrangler nie jest jeszcze skonfigurowany: sesja działa przez Twój przekaźnik. Wpisz adres URL WebSocket przekaźnika w sekcji „Settings”, kliknij „Save”, a następnie ponownie uruchom sesję.</translation>
    </message>
    <message>
        <source>Choose folder Android can browse / start sessions inside</source>
        <translation>Wybierz folder, który Android może przeglądać i w którym może uruchamiać sesje</translation>
    </message>
    <message>
        <source>Select Project Directory</source>
        <translation>Wybierz katalog projektu</translation>
    </message>
    <message>
        <source>Rename Session</source>
        <translation>Zmień nazwę sesji</translation>
    </message>
    <message>
        <source>Session name:</source>
        <translation>Nazwa sesji:</translation>
    </message>
    <message>
        <source>Quit Tessaravine</source>
        <translation>Zakończ Tessaravine</translation>
    </message>
    <message>
        <source>Agent sessions are still running. Quit and stop them?</source>
        <translation>Sesje agentów nadal działają. Zakończyć i je zatrzymać?</translation>
    </message>
</context>
<context>
    <name>BrowserWidget</name>
    <message>
        <source>Fill with LastPass</source>
        <translation>Wypełnij z LastPass</translation>
    </message>
    <message>
        <source>Fill with Bitwarden</source>
        <translation>Wypełnij z Bitwarden</translation>
    </message>
    <message>
        <source>Allow %1 to use your microphone?</source>
        <translation>Zezwolić witrynie %1 na używanie mikrofonu?</translation>
    </message>
    <message>
        <source>Allow %1 to use your camera?</source>
        <translation>Zezwolić witrynie %1 na używanie kamery?</translation>
    </message>
    <message>
        <source>Allow %1 to use your camera and microphone?</source>
        <translation>Zezwolić witrynie %1 na używanie kamery i mikrofonu?</translation>
    </message>
    <message>
        <source>Allow %1 to show notifications?</source>
        <translation>Zezwolić witrynie %1 na wyświetlanie powiadomień?</translation>
    </message>
    <message>
        <source>Allow %1 to know your location?</source>
        <translation>Zezwolić witrynie %1 na dostęp do Twojej lokalizacji?</translation>
    </message>
    <message>
        <source>Permission Request</source>
        <translation>Prośba o uprawnienia</translation>
    </message>
</context>
<context>
    <name>CalendarService</name>
    <message>
        <source>Failed to get calendar token for %1</source>
        <translation>Nie udało się pobrać tokenu kalendarza dla %1</translation>
    </message>
    <message>
        <source>Empty access token for %1</source>
        <translation>Pusty token dostępu dla %1</translation>
    </message>
    <message>
        <source>Calendar access denied for %1 — reconnect the account.</source>
        <translation>Odmowa dostępu do kalendarza dla %1 — połącz konto ponownie.</translation>
    </message>
    <message>
        <source>Failed to fetch calendar for %1</source>
        <translation>Nie udało się pobrać kalendarza dla %1</translation>
    </message>
    <message>
        <source>Failed to get token for %1: %2</source>
        <translation>Nie udało się pobrać tokenu dla %1: %2</translation>
    </message>
    <message>
        <source>Calendar event creation failed (HTTP %1) for %2: %3</source>
        <translation>Nie udało się utworzyć wydarzenia w kalendarzu (HTTP %1) dla %2: %3</translation>
    </message>
    <message>
        <source>Calendar write access denied for %1 — the account may need to be reconnected to grant calendar write permission.</source>
        <translation>Odmowa zapisu w kalendarzu dla %1 — może być konieczne ponowne połączenie konta, aby przyznać uprawnienia do zapisu w kalendarzu.</translation>
    </message>
    <message>
        <source>Update failed: empty event id</source>
        <translation>Aktualizacja nie powiodła się: pusty identyfikator wydarzenia</translation>
    </message>
    <message>
        <source>Token error: </source>
        <translation>Błąd tokenu: </translation>
    </message>
    <message>
        <source>Empty access token</source>
        <translation>Pusty token dostępu</translation>
    </message>
    <message>
        <source>Update failed: </source>
        <translation>Aktualizacja nie powiodła się: </translation>
    </message>
    <message>
        <source>Delete failed: empty event id</source>
        <translation>Usuwanie nie powiodło się: pusty identyfikator wydarzenia</translation>
    </message>
    <message>
        <source>Delete failed: </source>
        <translation>Usuwanie nie powiodło się: </translation>
    </message>
</context>
<context>
    <name>ChatPart</name>
    <message>
        <source>no invitees</source>
        <translation>brak zaproszonych</translation>
    </message>
    <message>
        <source>invitees: %1</source>
        <translation>zaproszeni: %1</translation>
    </message>
    <message>
        <source>%1 (not among the upcoming events)</source>
        <translation>%1 (spoza nadchodzących wydarzeń)</translation>
    </message>
    <message>
        <source>&quot;%1&quot;, %2, %3</source>
        <translation>„%1”, %2, %3</translation>
    </message>
    <message>
        <source>Move to the trash: &quot;%1&quot; from %2 (%3)</source>
        <translation>Przenieś do kosza: „%1” od %2 (%3)</translation>
    </message>
    <message>
        <source>Add the contact %1 &lt;%2&gt; (%3)</source>
        <translation>Dodaj kontakt %1 &lt;%2&gt; (%3)</translation>
    </message>
    <message>
        <source>Create the event &quot;%1&quot;, %2, %3 (%4)</source>
        <translation>Utwórz wydarzenie „%1”, %2, %3 (%4)</translation>
    </message>
    <message>
        <source>title &quot;%1&quot;</source>
        <translation>tytuł „%1”</translation>
    </message>
    <message>
        <source>time %1</source>
        <translation>czas %1</translation>
    </message>
    <message>
        <source>Change the event %1 to %2 (%3)</source>
        <translation>Zmień wydarzenie %1: %2 (%3)</translation>
    </message>
    <message>
        <source>nothing new</source>
        <translation>bez zmian</translation>
    </message>
    <message>
        <source>Delete the event %1 (%2)</source>
        <translation>Usuń wydarzenie %1 (%2)</translation>
    </message>
    <message>
        <source>Allow these actions?</source>
        <translation>Zezwolić na te działania?</translation>
    </message>
    <message>
        <source>Allow</source>
        <translation>Zezwól</translation>
    </message>
    <message>
        <source>Don&apos;t Allow</source>
        <translation>Nie zezwalaj</translation>
    </message>
</context>
<context>
    <name>ContactsService</name>
    <message>
        <source>No access token available</source>
        <translation>Brak dostępnego tokenu dostępu</translation>
    </message>
    <message>
        <source>Failed to create contact (HTTP %1): %2</source>
        <translation>Nie udało się utworzyć kontaktu (HTTP %1): %2</translation>
    </message>
</context>
<context>
    <name>EditTabGroupDialog</name>
    <message>
        <source>Edit Tab Group</source>
        <translation>Edytuj grupę kart</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nazwa:</translation>
    </message>
    <message>
        <source>Group name</source>
        <translation>Nazwa grupy</translation>
    </message>
    <message>
        <source>Color:</source>
        <translation>Kolor:</translation>
    </message>
    <message>
        <source>Tabs:</source>
        <translation>Karty:</translation>
    </message>
    <message>
        <source>+ Add Tab</source>
        <translation>+ Dodaj kartę</translation>
    </message>
    <message>
        <source>Delete Group</source>
        <translation>Usuń grupę</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Zapisz</translation>
    </message>
    <message>
        <source>Add Tab</source>
        <translation>Dodaj kartę</translation>
    </message>
    <message>
        <source>Name (optional):</source>
        <translation>Nazwa (opcjonalnie):</translation>
    </message>
    <message>
        <source>Tab name</source>
        <translation>Nazwa karty</translation>
    </message>
    <message>
        <source>URL:</source>
        <translation>URL:</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Dodaj</translation>
    </message>
    <message>
        <source>Delete Tab Group</source>
        <translation>Usuń grupę kart</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this group?
All tabs in the group will be closed.</source>
        <translation>Czy na pewno chcesz usunąć tę grupę?
Wszystkie karty w grupie zostaną zamknięte.</translation>
    </message>
    <message>
        <source>Enter a web address, such as example.org.</source>
        <translation>Wpisz adres internetowy, np. example.org.</translation>
    </message>
</context>
<context>
    <name>EngineView</name>
    <message>
        <source>Open Link in New Tab</source>
        <translation>Otwórz link w nowej karcie</translation>
    </message>
</context>
<context>
    <name>ExtensionsDialog</name>
    <message>
        <source>Password Vaults</source>
        <translation>Sejfy haseł</translation>
    </message>
    <message>
        <source>Connect to your password manager to auto-fill credentials</source>
        <translation>Połącz się z menedżerem haseł, aby automatycznie wypełniać dane logowania</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zamknij</translation>
    </message>
    <message>
        <source>Password Managers</source>
        <translation>Menedżery haseł</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Połączono</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Rozłącz</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Zaloguj się</translation>
    </message>
    <message>
        <source>No extensions installed for this profile.

Click &apos;Browse Web Store&apos; to find extensions.</source>
        <translation>Brak rozszerzeń zainstalowanych w tym profilu.

Kliknij „Przeglądaj sklep”, aby znaleźć rozszerzenia.</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Otwórz</translation>
    </message>
    <message>
        <source>Open %1</source>
        <extracomment>%1 is the extension&apos;s name</extracomment>
        <translation>Otwórz %1</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Usuń</translation>
    </message>
    <message>
        <source>Open Vault / Sign In</source>
        <translation>Otwórz sejf / Zaloguj się</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Informacje</translation>
    </message>
    <message>
        <source>Extension ID: %1

Note: Extensions in Tessaravine are experimental.
Some features may not work as expected.</source>
        <translation>Identyfikator rozszerzenia: %1

Uwaga: rozszerzenia w Tessaravine są eksperymentalne.
Niektóre funkcje mogą nie działać zgodnie z oczekiwaniami.</translation>
    </message>
    <message>
        <source>

Use &apos;Open Vault&apos; to sign in or access settings.</source>
        <translation>

Użyj opcji „Otwórz sejf”, aby się zalogować lub przejść do ustawień.</translation>
    </message>
    <message>
        <source>Remove Extension</source>
        <translation>Usuń rozszerzenie</translation>
    </message>
    <message>
        <source>Are you sure you want to remove this extension?</source>
        <translation>Czy na pewno chcesz usunąć to rozszerzenie?</translation>
    </message>
    <message>
        <source>Browse Web Store</source>
        <translation>Przeglądaj sklep</translation>
    </message>
    <message>
        <source>Find extensions in Chrome Web Store</source>
        <translation>Znajdź rozszerzenia w Chrome Web Store</translation>
    </message>
</context>
<context>
    <name>ExtensionsPart</name>
    <message>
        <source>Invalid URL</source>
        <translation>Nieprawidłowy URL</translation>
    </message>
    <message>
        <source>Could not extract extension ID from URL.

Please navigate to an extension&apos;s detail page.</source>
        <translation>Nie udało się odczytać identyfikatora rozszerzenia z URL.

Przejdź do strony szczegółów rozszerzenia.</translation>
    </message>
    <message>
        <source>Extensions Not Supported</source>
        <translation>Rozszerzenia nieobsługiwane</translation>
    </message>
    <message>
        <source>Extensions cannot be installed in this version of Tessaravine: its web engine does not load them.</source>
        <translation>W tej wersji Tessaravine nie można instalować rozszerzeń: jej silnik stron ich nie wczytuje.</translation>
    </message>
</context>
<context>
    <name>FindBar</name>
    <message>
        <source>Find in page</source>
        <translation>Znajdź na stronie</translation>
    </message>
    <message>
        <source>↑</source>
        <translation>↑</translation>
    </message>
    <message>
        <source>Previous match</source>
        <translation>Poprzednie wystąpienie</translation>
    </message>
    <message>
        <source>↓</source>
        <translation>↓</translation>
    </message>
    <message>
        <source>Next match</source>
        <translation>Następne wystąpienie</translation>
    </message>
    <message>
        <source>✕</source>
        <translation>✕</translation>
    </message>
    <message>
        <source>Close find bar</source>
        <translation>Zamknij pasek wyszukiwania</translation>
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
        <translation>Grupa kart</translation>
    </message>
</context>
<context>
    <name>GamePart</name>
    <message>
        <source>Back (Esc)</source>
        <translation>Wstecz (Esc)</translation>
    </message>
</context>
<context>
    <name>GroupsPart</name>
    <message>
        <source>Create New Tab Group</source>
        <translation>Utwórz nową grupę kart</translation>
    </message>
    <message>
        <source>Unnamed group</source>
        <translation>Grupa bez nazwy</translation>
    </message>
</context>
<context>
    <name>LastPassLoginDialog</name>
    <message>
        <source>LastPass Setup</source>
        <translation>Konfiguracja LastPass</translation>
    </message>
    <message>
        <source>LastPass CLI not found</source>
        <translation>Nie znaleziono LastPass CLI</translation>
    </message>
    <message>
        <source>The LastPass CLI could not be found.

Please install it using:
  sudo apt install lastpass-cli

Or download from:
  %1</source>
        <translation>Nie znaleziono LastPass CLI.

Zainstaluj je poleceniem:
  sudo apt install lastpass-cli

lub pobierz ze strony:
  %1</translation>
    </message>
    <message>
        <source>LastPass</source>
        <translation>LastPass</translation>
    </message>
    <message>
        <source>Sign in to your account</source>
        <translation>Zaloguj się na swoje konto</translation>
    </message>
    <message>
        <source>Email Address</source>
        <translation>Adres e-mail</translation>
    </message>
    <message>
        <source>Enter your email</source>
        <translation>Wpisz adres e-mail</translation>
    </message>
    <message>
        <source>Master Password</source>
        <translation>Hasło główne</translation>
    </message>
    <message>
        <source>Enter your master password</source>
        <translation>Wpisz hasło główne</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Pokaż</translation>
    </message>
    <message>
        <source>🔒  Your credentials are sent directly to LastPass servers using the official LastPass CLI. Tessaravine does not store or have access to your master password.</source>
        <translation>🔒  Twoje dane logowania są wysyłane bezpośrednio na serwery LastPass za pomocą oficjalnego LastPass CLI. Tessaravine nie przechowuje Twojego hasła głównego ani nie ma do niego dostępu.</translation>
    </message>
    <message>
        <source>Log In</source>
        <translation>Zaloguj się</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Ukryj</translation>
    </message>
    <message>
        <source>Please enter your email and master password.</source>
        <translation>Wpisz adres e-mail i hasło główne.</translation>
    </message>
    <message>
        <source>Signing in...</source>
        <translation>Logowanie...</translation>
    </message>
    <message>
        <source>Authenticating...</source>
        <translation>Uwierzytelnianie...</translation>
    </message>
    <message>
        <source>Successfully signed in!</source>
        <translation>Zalogowano pomyślnie!</translation>
    </message>
    <message>
        <source>Your LastPass account is now connected to Tessaravine.

Your device has been marked as trusted, so you won&apos;t need to approve again for 30 days.</source>
        <translation>Twoje konto LastPass jest teraz połączone z Tessaravine.

To urządzenie zostało oznaczone jako zaufane, więc przez 30 dni nie trzeba będzie ponownie zatwierdzać logowania.</translation>
    </message>
    <message>
        <source>Two-Factor Authentication</source>
        <translation>Uwierzytelnianie dwuskładnikowe</translation>
    </message>
    <message>
        <source>Enter your 6-digit authentication code:</source>
        <translation>Wpisz 6-cyfrowy kod uwierzytelniania:</translation>
    </message>
    <message>
        <source>Two-factor authentication cancelled</source>
        <translation>Anulowano uwierzytelnianie dwuskładnikowe</translation>
    </message>
    <message>
        <source>📱 Approve on Phone</source>
        <translation>📱 Zatwierdź na telefonie</translation>
    </message>
    <message>
        <source>Check your LastPass Authenticator app!</source>
        <translation>Sprawdź aplikację LastPass Authenticator!</translation>
    </message>
    <message>
        <source>A push notification has been sent to your phone.

Open the LastPass Authenticator app and tap &quot;Approve&quot; to complete sign-in.

This dialog will close automatically when approved.</source>
        <translation>Na Twój telefon wysłano powiadomienie push.

Otwórz aplikację LastPass Authenticator i stuknij „Approve”, aby dokończyć logowanie.

To okno zamknie się automatycznie po zatwierdzeniu.</translation>
    </message>
    <message>
        <source>Login cancelled</source>
        <translation>Anulowano logowanie</translation>
    </message>
</context>
<context>
    <name>LoginDialog</name>
    <message>
        <source>Log in to Tessaravine</source>
        <translation>Zaloguj się do Tessaravine</translation>
    </message>
    <message>
        <source>Log in or Register</source>
        <translation>Zaloguj się lub zarejestruj</translation>
    </message>
    <message>
        <source>We&apos;ll send a verification code to your email.</source>
        <translation>Wyślemy kod weryfikacyjny na Twój adres e-mail.</translation>
    </message>
    <message>
        <source>Enter your email address</source>
        <translation>Wpisz adres e-mail</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Dalej</translation>
    </message>
    <message>
        <source>Enter Verification Code</source>
        <translation>Wpisz kod weryfikacyjny</translation>
    </message>
    <message>
        <source>6-digit code</source>
        <translation>Kod 6-cyfrowy</translation>
    </message>
    <message>
        <source>Verify</source>
        <translation>Zweryfikuj</translation>
    </message>
    <message>
        <source>Resend code</source>
        <translation>Wyślij kod ponownie</translation>
    </message>
    <message>
        <source>Please enter a valid email address.</source>
        <translation>Wpisz prawidłowy adres e-mail.</translation>
    </message>
    <message>
        <source>Code resent.</source>
        <translation>Kod został wysłany ponownie.</translation>
    </message>
    <message>
        <source>Sending...</source>
        <translation>Wysyłanie...</translation>
    </message>
    <message>
        <source>Verifying...</source>
        <translation>Weryfikowanie...</translation>
    </message>
    <message>
        <source>A 6-digit code was sent to %1</source>
        <translation>6-cyfrowy kod został wysłany na adres %1</translation>
    </message>
    <message>
        <source>expired</source>
        <extracomment>Looked for inside the server&apos;s message &quot;Code expired. Please request a new one.&quot; (context AccountManager): use the very word of that translation.</extracomment>
        <translation>wygasł</translation>
    </message>
</context>
<context>
    <name>MainTabBar</name>
    <message>
        <source>New Session</source>
        <translation>Nowa sesja</translation>
    </message>
    <message>
        <source>New Tab</source>
        <translation>Nowa karta</translation>
    </message>
    <message>
        <source>Pop out to floating window</source>
        <translation>Przenieś do pływającego okna</translation>
    </message>
    <message>
        <source>Show floating window</source>
        <translation>Pokaż pływające okno</translation>
    </message>
    <message>
        <source>Pop out</source>
        <translation>Odłącz</translation>
    </message>
    <message>
        <source>Launch in default browser</source>
        <translation>Uruchom w domyślnej przeglądarce</translation>
    </message>
    <message>
        <source>Pop out as Tessaravine window</source>
        <translation>Przenieś do okna Tessaravine</translation>
    </message>
    <message>
        <source>Pop out group</source>
        <translation>Odłącz grupę</translation>
    </message>
    <message>
        <source>Stop Recording</source>
        <translation>Zatrzymaj nagrywanie</translation>
    </message>
    <message>
        <source>Start Recording</source>
        <translation>Rozpocznij nagrywanie</translation>
    </message>
    <message>
        <source>Show Time Tracking Panel</source>
        <translation>Pokaż panel śledzenia czasu</translation>
    </message>
    <message>
        <source>Collapse Time Tracking Panel</source>
        <translation>Zwiń panel śledzenia czasu</translation>
    </message>
    <message>
        <source>Hide Time Tracking Panel</source>
        <translation>Ukryj panel śledzenia czasu</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Bez tytułu</translation>
    </message>
    <message>
        <source>Fill password (LastPass)</source>
        <translation>Wypełnij hasło (LastPass)</translation>
    </message>
    <message>
        <source>Fill password (LastPass)
Right-click to search the vault</source>
        <translation>Wypełnij hasło (LastPass)
Kliknij prawym przyciskiem, aby przeszukać sejf</translation>
    </message>
    <message>
        <source>Tab Groups</source>
        <translation>Grupy kart</translation>
    </message>
    <message>
        <source>Reasoning effort for the session (claude --effort)</source>
        <translation>Poziom rozumowania w sesji (claude --effort)</translation>
    </message>
    <message>
        <source>Skip perms</source>
        <translation>Bez pytań</translation>
    </message>
    <message>
        <source>Pass --dangerously-skip-permissions to claude — new sessions won&apos;t ask before running tools. Use at your own risk.</source>
        <translation>Przekazuje do claude opcję --dangerously-skip-permissions — nowe sesje nie będą pytać przed uruchomieniem narzędzi. Używasz na własne ryzyko.</translation>
    </message>
    <message>
        <source>More tabs</source>
        <translation>Więcej kart</translation>
    </message>
    <message>
        <source>Capture to Project</source>
        <translation>Przechwyć do projektu</translation>
    </message>
    <message>
        <source>Claude Assistant</source>
        <translation>Asystent Claude</translation>
    </message>
    <message>
        <source>Email Assistant — Claude triages your inbox</source>
        <translation>Asystent poczty — Claude porządkuje Twoją skrzynkę</translation>
    </message>
    <message>
        <source>Fill password (Bitwarden)</source>
        <translation>Wypełnij hasło (Bitwarden)</translation>
    </message>
    <message>
        <source>Password Vaults</source>
        <translation>Sejfy haseł</translation>
    </message>
    <message>
        <source>Project Time Tracker</source>
        <translation>Śledzenie czasu projektu</translation>
    </message>
    <message>
        <source>D</source>
        <translation>D</translation>
    </message>
    <message>
        <source>H</source>
        <translation>G</translation>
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
        <translation>Rozpocznij/zatrzymaj nagrywanie</translation>
    </message>
    <message>
        <source>Time Tracking Panel</source>
        <translation>Panel śledzenia czasu</translation>
    </message>
    <message>
        <source>Active media</source>
        <translation>Aktywne multimedia</translation>
    </message>
    <message>
        <source>Open in default browser</source>
        <translation>Otwórz w domyślnej przeglądarce</translation>
    </message>
    <message>
        <source>Name this group</source>
        <translation>Nazwij tę grupę</translation>
    </message>
    <message>
        <source>Edit group...</source>
        <translation>Edytuj grupę...</translation>
    </message>
    <message>
        <source>Close group</source>
        <translation>Zamknij grupę</translation>
    </message>
    <message numerus="yes">
        <source>%n tab(s) with active media</source>
        <translation>
            <numerusform>Karty z aktywnymi multimediami: %n</numerusform>
            <numerusform>Karty z aktywnymi multimediami: %n</numerusform>
            <numerusform>Karty z aktywnymi multimediami: %n</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ManageProjectsDialog</name>
    <message>
        <source>Manage Projects</source>
        <translation>Zarządzaj projektami</translation>
    </message>
    <message>
        <source>Uncheck a project to hide it from the panel.
Hidden projects keep all their data.</source>
        <translation>Odznacz projekt, aby ukryć go w panelu.
Ukryte projekty zachowują wszystkie swoje dane.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zamknij</translation>
    </message>
</context>
<context>
    <name>NavBar</name>
    <message>
        <source>Enter URL or search...</source>
        <translation>Wpisz URL lub wyszukaj...</translation>
    </message>
    <message>
        <source>Add bookmark</source>
        <translation>Dodaj zakładkę</translation>
    </message>
    <message>
        <source>Install This Extension</source>
        <translation>Zainstaluj to rozszerzenie</translation>
    </message>
    <message>
        <source>Installing...</source>
        <translation>Instalowanie...</translation>
    </message>
</context>
<context>
    <name>OnboardingTourController</name>
    <message>
        <source>Your profiles live here. Each one is its own browser identity — separate cookies, history, and extensions.</source>
        <translation>Tutaj znajdują się Twoje profile. Każdy z nich to osobna tożsamość przeglądarki — oddzielne pliki cookie, historia i rozszerzenia.</translation>
    </message>
    <message>
        <source>Assign apps to each profile. Click to launch them in that profile&apos;s isolated browser.</source>
        <translation>Przypisz aplikacje do każdego profilu. Kliknij, aby uruchomić je w odizolowanej przeglądarce tego profilu.</translation>
    </message>
    <message>
        <source>Browser tabs work like you&apos;d expect — but they belong to whichever profile is selected.</source>
        <translation>Karty działają tak, jak się spodziewasz — ale należą do aktualnie wybranego profilu.</translation>
    </message>
    <message>
        <source>Your address bar, navigation controls, and bookmark button.</source>
        <translation>Pasek adresu, przyciski nawigacji i przycisk zakładek.</translation>
    </message>
    <message>
        <source>Bookmarks sync from your Chrome profiles. Each Tessaravine profile can link to a different Chrome profile.</source>
        <translation>Zakładki są synchronizowane z Twoich profili Chrome. Każdy profil Tessaravine może być połączony z innym profilem Chrome.</translation>
    </message>
    <message>
        <source>Track time across projects. Hit play to start a timer, and it&apos;ll keep running even when you switch profiles.</source>
        <translation>Śledź czas pracy nad projektami. Naciśnij, aby uruchomić licznik — działa dalej nawet po przełączeniu profilu.</translation>
    </message>
    <message>
        <source>Manage your projects, view usage history, and export timesheets from this panel.</source>
        <translation>W tym panelu zarządzasz projektami, przeglądasz historię użycia i eksportujesz karty czasu pracy.</translation>
    </message>
    <message>
        <source>Your AI assistant. Chat with Claude right inside Tessaravine — it can see your tabs and help you work.</source>
        <translation>Twój asystent AI. Rozmawiaj z Claude bezpośrednio w Tessaravine — widzi Twoje karty i pomaga w pracy.</translation>
    </message>
</context>
<context>
    <name>OnboardingTourOverlay</name>
    <message>
        <source>%1 of %2</source>
        <extracomment>the tour&apos;s step counter: step %1 of %2 steps</extracomment>
        <translation>%1 z %2</translation>
    </message>
    <message>
        <source>Got it!</source>
        <translation>Rozumiem!</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Dalej</translation>
    </message>
    <message>
        <source>Skip Tour</source>
        <translation>Pomiń przewodnik</translation>
    </message>
</context>
<context>
    <name>PagesPart</name>
    <message>
        <source>No email account is connected. Connect one with “Connect Gmail” in the assistant panel, then check again.</source>
        <translation>Nie połączono żadnego konta e-mail. Połącz je przyciskiem „Połącz z Gmail” w panelu asystenta, a następnie sprawdź ponownie.</translation>
    </message>
    <message>
        <source>Check Email</source>
        <translation>Sprawdź pocztę</translation>
    </message>
    <message>
        <source>Sign In to Claude</source>
        <translation>Zaloguj się do Claude</translation>
    </message>
</context>
<context>
    <name>PasswordManagerService</name>
    <message>
        <source>LastPass CLI not found</source>
        <translation>Nie znaleziono LastPass CLI</translation>
    </message>
    <message>
        <source>Invalid email or master password</source>
        <translation>Nieprawidłowy adres e-mail lub hasło główne</translation>
    </message>
    <message>
        <source>No pending 2FA</source>
        <translation>Brak oczekującego uwierzytelniania 2FA</translation>
    </message>
    <message>
        <source>Login failed</source>
        <translation>Logowanie nie powiodło się</translation>
    </message>
    <message>
        <source>Network error. Please check your internet connection.</source>
        <translation>Błąd sieci. Sprawdź połączenie z internetem.</translation>
    </message>
    <message>
        <source>Bitwarden CLI not found</source>
        <translation>Nie znaleziono Bitwarden CLI</translation>
    </message>
    <message>
        <source>Invalid email or password</source>
        <translation>Nieprawidłowy adres e-mail lub hasło</translation>
    </message>
    <message>
        <source>No pending device verification</source>
        <translation>Brak oczekującej weryfikacji urządzenia</translation>
    </message>
    <message>
        <source>Invalid master password</source>
        <translation>Nieprawidłowe hasło główne</translation>
    </message>
    <message>
        <source>No pending login</source>
        <translation>Brak oczekującego logowania</translation>
    </message>
    <message>
        <source>Invalid verification code</source>
        <translation>Nieprawidłowy kod weryfikacyjny</translation>
    </message>
    <message>
        <source>Failed to start LastPass CLI</source>
        <translation>Nie udało się uruchomić LastPass CLI</translation>
    </message>
    <message>
        <source>Login timed out</source>
        <translation>Upłynął limit czasu logowania</translation>
    </message>
    <message>
        <source>Invalid password</source>
        <translation>Nieprawidłowe hasło</translation>
    </message>
    <message>
        <source>Email not found</source>
        <translation>Nie znaleziono adresu e-mail</translation>
    </message>
    <message>
        <source>Login failed: </source>
        <translation>Logowanie nie powiodło się: </translation>
    </message>
    <message>
        <source>Unknown Bitwarden status: </source>
        <translation>Nieznany stan Bitwarden: </translation>
    </message>
</context>
<context>
    <name>ProfileDialog</name>
    <message>
        <source>Create Profile</source>
        <translation>Utwórz profil</translation>
    </message>
    <message>
        <source>Edit Profile</source>
        <translation>Edytuj profil</translation>
    </message>
    <message>
        <source>Create New Profile</source>
        <translation>Utwórz nowy profil</translation>
    </message>
    <message>
        <source>Edit Profile (%1)</source>
        <extracomment>%1 is the profile&apos;s e-mail address</extracomment>
        <translation>Edytuj profil (%1)</translation>
    </message>
    <message>
        <source>Profile Name</source>
        <translation>Nazwa profilu</translation>
    </message>
    <message>
        <source>Enter name...</source>
        <translation>Wpisz nazwę...</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>you@example.com</source>
        <translation>you@example.com</translation>
    </message>
    <message>
        <source>Choose Color</source>
        <translation>Wybierz kolor</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Pozycja</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <source>Save Changes</source>
        <translation>Zapisz zmiany</translation>
    </message>
    <message>
        <source>Delete Profile</source>
        <translation>Usuń profil</translation>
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
        <translation>Inny dostawca poczty internetowej</translation>
    </message>
    <message>
        <source>Webmail URL</source>
        <translation>URL poczty internetowej</translation>
    </message>
    <message>
        <source>https://mail.example.com</source>
        <translation>https://mail.example.com</translation>
    </message>
    <message>
        <source>Used by %1</source>
        <translation>Używany przez: %1</translation>
    </message>
    <message>
        <source>a profile</source>
        <translation>profil</translation>
    </message>
    <message>
        <source>Click to change avatar</source>
        <translation>Kliknij, aby zmienić awatar</translation>
    </message>
    <message>
        <source>Click to upload an avatar</source>
        <translation>Kliknij, aby przesłać awatar</translation>
    </message>
    <message>
        <source>App Order</source>
        <translation>Kolejność aplikacji</translation>
    </message>
    <message>
        <source>Detecting email provider...</source>
        <translation>Wykrywanie dostawcy poczty...</translation>
    </message>
    <message>
        <source>Could not detect provider — please select:</source>
        <translation>Nie udało się wykryć dostawcy — wybierz:</translation>
    </message>
    <message>
        <source>Detected: %1</source>
        <extracomment>%1 is the e-mail provider found for the address, such as &quot;Gmail&quot; or &quot;Outlook&quot;</extracomment>
        <translation>Wykryto: %1</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this profile?</source>
        <translation>Czy na pewno chcesz usunąć ten profil?</translation>
    </message>
    <message>
        <source>Choose Avatar Image</source>
        <translation>Wybierz obraz awatara</translation>
    </message>
    <message>
        <source>Images (*.png *.jpg *.jpeg *.gif *.bmp *.webp)</source>
        <translation>Obrazy (*.png *.jpg *.jpeg *.gif *.bmp *.webp)</translation>
    </message>
    <message>
        <source>Invalid Image</source>
        <translation>Nieprawidłowy obraz</translation>
    </message>
    <message>
        <source>The selected file could not be read as an image.</source>
        <translation>Nie można odczytać wybranego pliku jako obrazu.</translation>
    </message>
    <message>
        <source>Select a provider</source>
        <translation>Wybierz dostawcę</translation>
    </message>
</context>
<context>
    <name>ProfileSidebar</name>
    <message>
        <source>Remove from sidebar</source>
        <translation>Usuń z paska bocznego</translation>
    </message>
    <message>
        <source>Add Application</source>
        <translation>Dodaj aplikację</translation>
    </message>
    <message>
        <source>Edit Profile</source>
        <translation>Edytuj profil</translation>
    </message>
    <message>
        <source>Delete Profile</source>
        <translation>Usuń profil</translation>
    </message>
    <message>
        <source>Delete &quot;%1&quot;?</source>
        <translation>Usunąć „%1”?</translation>
    </message>
    <message>
        <source>This will remove the profile and all its apps. Your Google account data will not be affected.</source>
        <translation>Spowoduje to usunięcie profilu i wszystkich jego aplikacji. Nie wpłynie to na dane Twojego konta Google.</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>Odśwież</translation>
    </message>
    <message>
        <source>Open as Browser Tab</source>
        <translation>Otwórz jako kartę przeglądarki</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Zmień nazwę</translation>
    </message>
    <message>
        <source>Edit URL…</source>
        <translation>Edytuj URL…</translation>
    </message>
    <message>
        <source>Unpin</source>
        <translation>Odepnij</translation>
    </message>
    <message>
        <source>Pin current page</source>
        <translation>Przypnij bieżącą stronę</translation>
    </message>
    <message>
        <source>Add current page as App</source>
        <translation>Dodaj bieżącą stronę jako aplikację</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zamknij</translation>
    </message>
    <message>
        <source>Remove %1</source>
        <extracomment>%1 is the app&apos;s name</extracomment>
        <translation>Usuń %1</translation>
    </message>
    <message>
        <source>Rename App</source>
        <translation>Zmień nazwę aplikacji</translation>
    </message>
    <message>
        <source>Enter new name:</source>
        <translation>Wpisz nową nazwę:</translation>
    </message>
    <message>
        <source>Edit App URL</source>
        <translation>Edytuj URL aplikacji</translation>
    </message>
    <message>
        <source>App URL:</source>
        <translation>URL aplikacji:</translation>
    </message>
    <message>
        <source>Remove App</source>
        <translation>Usuń aplikację</translation>
    </message>
    <message>
        <source>Remove %1 from this profile?</source>
        <translation>Usunąć %1 z tego profilu?</translation>
    </message>
    <message>
        <source>This will not affect your data in the app.</source>
        <translation>Nie wpłynie to na Twoje dane w aplikacji.</translation>
    </message>
    <message>
        <source>beta</source>
        <translation>beta</translation>
    </message>
    <message>
        <source>+ Add Profile</source>
        <translation>+ Dodaj profil</translation>
    </message>
    <message>
        <source>Add Profile</source>
        <translation>Dodaj profil</translation>
    </message>
    <message>
        <source>Collapse sidebar</source>
        <translation>Zwiń pasek boczny</translation>
    </message>
    <message>
        <source>Expand sidebar</source>
        <translation>Rozwiń pasek boczny</translation>
    </message>
    <message>
        <source>Tidewrangler</source>
        <translation>Tidewrangler</translation>
    </message>
    <message>
        <source>Relay connected</source>
        <translation>Przekaźnik połączony</translation>
    </message>
    <message>
        <source>Relay disconnected</source>
        <translation>Przekaźnik rozłączony</translation>
    </message>
    <message>
        <source>Open in browser tab</source>
        <translation>Otwórz w karcie przeglądarki</translation>
    </message>
    <message>
        <source>Add app</source>
        <translation>Dodaj aplikację</translation>
    </message>
</context>
<context>
    <name>ProjectWindow</name>
    <message>
        <source>Paste captured material here — it lands in this project&apos;s inbox.</source>
        <translation>Wklej tu przechwycone materiały — trafią do skrzynki tego projektu.</translation>
    </message>
    <message>
        <source>Add to Inbox</source>
        <translation>Dodaj do skrzynki</translation>
    </message>
    <message>
        <source>Ask Claude about this project...</source>
        <translation>Zapytaj Claude o ten projekt...</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Wyślij</translation>
    </message>
    <message>
        <source>Inbox</source>
        <translation>Skrzynka</translation>
    </message>
    <message>
        <source>Documents</source>
        <translation>Dokumenty</translation>
    </message>
    <message>
        <source>Sheets</source>
        <translation>Arkusze</translation>
    </message>
    <message>
        <source>Diagrams</source>
        <translation>Diagramy</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notatki</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Obrazy</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <extracomment>a section of the project tree: %1 its name (&quot;Inbox&quot;), %2 how many files it holds</extracomment>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Claude CLI not found. Install Claude Code to chat in this project.</source>
        <translation>Nie znaleziono Claude CLI. Zainstaluj Claude Code, aby rozmawiać w tym projekcie.</translation>
    </message>
    <message>
        <source>Claude error (exit %1): %2</source>
        <translation>Błąd Claude (kod wyjścia %1): %2</translation>
    </message>
    <message>
        <source>Claude returned an empty response. Try again.</source>
        <translation>Claude zwrócił pustą odpowiedź. Spróbuj ponownie.</translation>
    </message>
    <message>
        <source>Claude Code could not be started.</source>
        <translation>Nie udało się uruchomić Claude Code.</translation>
    </message>
    <message>
        <source>Claude did not answer in time, so the run was stopped. Try again.</source>
        <translation>Claude nie odpowiedział na czas, więc uruchomienie zostało przerwane. Spróbuj ponownie.</translation>
    </message>
    <message>
        <source>&amp;Project</source>
        <translation>&amp;Projekt</translation>
    </message>
    <message>
        <source>&amp;Rename...</source>
        <translation>&amp;Zmień nazwę...</translation>
    </message>
    <message>
        <source>&amp;Delete...</source>
        <translation>&amp;Usuń...</translation>
    </message>
    <message>
        <source>Rename Project</source>
        <translation>Zmień nazwę projektu</translation>
    </message>
    <message>
        <source>New name:</source>
        <translation>Nowa nazwa:</translation>
    </message>
    <message>
        <source>Delete Project</source>
        <translation>Usuń projekt</translation>
    </message>
    <message>
        <source>Delete the project “%1”?</source>
        <translation>Usunąć projekt „%1”?</translation>
    </message>
    <message>
        <source>Its folder, with every note and capture in it, is moved to the trash.</source>
        <translation>Jego folder wraz ze wszystkimi notatkami i przechwyceniami zostanie przeniesiony do kosza.</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Usuń</translation>
    </message>
</context>
<context>
    <name>ProjectsPart</name>
    <message>
        <source>Projects</source>
        <translation>Projekty</translation>
    </message>
    <message>
        <source>New Project...</source>
        <translation>Nowy projekt...</translation>
    </message>
    <message>
        <source>New Project</source>
        <translation>Nowy projekt</translation>
    </message>
    <message>
        <source>Project name:</source>
        <translation>Nazwa projektu:</translation>
    </message>
    <message>
        <source>(untitled)</source>
        <translation>(bez tytułu)</translation>
    </message>
</context>
<context>
    <name>ScreenPicker</name>
    <message>
        <source>Screen Sharing</source>
        <translation>Udostępnianie ekranu</translation>
    </message>
    <message>
        <source>Share your screen?</source>
        <translation>Udostępnić ekran?</translation>
    </message>
    <message>
        <source>The page asks to see what is on your screen.</source>
        <translation>Strona prosi o wgląd w zawartość Twojego ekranu.</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Udostępnij</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Ekran</translation>
    </message>
    <message>
        <source>%1
%2 × %3 at %4, %5</source>
        <translation>%1
%2 × %3 w położeniu %4, %5</translation>
    </message>
    <message>
        <source>No display found</source>
        <translation>Nie znaleziono ekranu</translation>
    </message>
</context>
<context>
    <name>SettingsDialog</name>
    <message>
        <source>Settings</source>
        <translation>Ustawienia</translation>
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
        <translation>Wygląd</translation>
    </message>
    <message>
        <source>Time Tracking</source>
        <translation>Śledzenie czasu</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Informacje</translation>
    </message>
    <message>
        <source>Log in to sync your profiles, apps, and settings across devices.</source>
        <translation>Zaloguj się, aby synchronizować profile, aplikacje i ustawienia między urządzeniami.</translation>
    </message>
    <message>
        <source>Log in / Register</source>
        <translation>Zaloguj się / Zarejestruj</translation>
    </message>
    <message>
        <source>Log Out</source>
        <translation>Wyloguj się</translation>
    </message>
    <message>
        <source>Are you sure you want to log out?</source>
        <translation>Czy na pewno chcesz się wylogować?</translation>
    </message>
    <message>
        <source>Browser Profiles</source>
        <translation>Profile przeglądarki</translation>
    </message>
    <message>
        <source>+ Create Profile</source>
        <translation>+ Utwórz profil</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edytuj</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Usuń</translation>
    </message>
    <message>
        <source>Delete Profile</source>
        <translation>Usuń profil</translation>
    </message>
    <message>
        <source>Delete profile &quot;%1&quot;?

This will remove all tabs and apps for this profile.</source>
        <translation>Usunąć profil „%1”?

Spowoduje to usunięcie wszystkich kart i aplikacji tego profilu.</translation>
    </message>
    <message>
        <source>Display Settings</source>
        <translation>Ustawienia wyglądu</translation>
    </message>
    <message>
        <source>Dark mode</source>
        <translation>Tryb ciemny</translation>
    </message>
    <message>
        <source>Show bookmark bar</source>
        <translation>Pokaż pasek zakładek</translation>
    </message>
    <message>
        <source>Shatter transition effect</source>
        <translation>Efekt przejścia z rozbiciem</translation>
    </message>
    <message>
        <source>Colored profile outline</source>
        <translation>Kolorowe obramowanie profilu</translation>
    </message>
    <message>
        <source>Show Tidewrangler in sidebar</source>
        <translation>Pokaż Tidewrangler na pasku bocznym</translation>
    </message>
    <message>
        <source>Menu size</source>
        <translation>Rozmiar menu</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>Mały</translation>
    </message>
    <message>
        <source>Large</source>
        <translation>Duży</translation>
    </message>
    <message>
        <source>New tab page URL</source>
        <translation>URL strony nowej karty</translation>
    </message>
    <message>
        <source>Time Tracking Settings</source>
        <translation>Ustawienia śledzenia czasu</translation>
    </message>
    <message>
        <source>Track time spent in apps</source>
        <translation>Śledź czas spędzony w aplikacjach</translation>
    </message>
    <message>
        <source>When enabled, Tessaravine records which apps, tabs, and games you use and for how long.</source>
        <translation>Po włączeniu Tessaravine zapisuje, z których aplikacji, kart i gier korzystasz i jak długo.</translation>
    </message>
    <message>
        <source>Mark as idle after</source>
        <translation>Oznacz jako bezczynny po</translation>
    </message>
    <message>
        <source> minutes of inactivity</source>
        <translation> min braku aktywności</translation>
    </message>
    <message>
        <source>Don&apos;t idle while media is playing</source>
        <translation>Nie przechodź w stan bezczynności podczas odtwarzania multimediów</translation>
    </message>
    <message>
        <source>Keeps tracking active when a video or audio is playing (e.g. YouTube, Spotify).</source>
        <translation>Śledzenie pozostaje aktywne, gdy odtwarzany jest film lub dźwięk (np. YouTube, Spotify).</translation>
    </message>
</context>
<context>
    <name>Tessaravine</name>
    <message>
        <source>Unnamed group</source>
        <translation>Grupa bez nazwy</translation>
    </message>
    <message>
        <source>Time Tracking</source>
        <translation>Śledzenie czasu</translation>
    </message>
    <message>
        <source>Projects</source>
        <translation>Projekty</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Informacje</translation>
    </message>
    <message>
        <source>Pinned to: %1</source>
        <extracomment>%1 is the web address the app is pinned to</extracomment>
        <translation>Przypięto do: %1</translation>
    </message>
    <message>
        <source>Add as App</source>
        <translation>Dodaj jako aplikację</translation>
    </message>
    <message>
        <source>App name:</source>
        <translation>Nazwa aplikacji:</translation>
    </message>
    <message>
        <source>Add to new group</source>
        <translation>Dodaj do nowej grupy</translation>
    </message>
    <message>
        <source>Add to existing group</source>
        <translation>Dodaj do istniejącej grupy</translation>
    </message>
    <message>
        <source>Remove from group</source>
        <translation>Usuń z grupy</translation>
    </message>
    <message>
        <source>Tessaravine</source>
        <translation>Tessaravine</translation>
    </message>
    <message>
        <source>Welcome to Tessaravine</source>
        <translation>Witamy w Tessaravine</translation>
    </message>
    <message>
        <source>Gather your web apps by profile. Each profile keeps its own sign-ins.</source>
        <translation>Zbierz swoje aplikacje internetowe według profili. Każdy profil ma własne logowania.</translation>
    </message>
    <message>
        <source>Create Profile</source>
        <translation>Utwórz profil</translation>
    </message>
    <message>
        <source>Log in / Register</source>
        <translation>Zaloguj się / Zarejestruj</translation>
    </message>
    <message>
        <source>Log out</source>
        <translation>Wyloguj się</translation>
    </message>
    <message>
        <source>&amp;Tessaravine</source>
        <translation>&amp;Tessaravine</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>Ustawienia…</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Zakończ</translation>
    </message>
    <message>
        <source>Show Tessaravine</source>
        <translation>Pokaż Tessaravine</translation>
    </message>
    <message>
        <source>Logged in as %1</source>
        <translation>Zalogowano jako %1</translation>
    </message>
    <message>
        <source>New Tab</source>
        <translation>Nowa karta</translation>
    </message>
    <message>
        <source>Show Tour</source>
        <translation>Pokaż przewodnik</translation>
    </message>
    <message>
        <source>The tour walks through a profile&apos;s window. Create a profile first, then choose Show Tour again.</source>
        <translation>Przewodnik prowadzi po oknie profilu. Najpierw utwórz profil, a następnie ponownie wybierz „Pokaż przewodnik”.</translation>
    </message>
</context>
<context>
    <name>TimePart</name>
    <message>
        <source>Time Tracking</source>
        <translation>Śledzenie czasu</translation>
    </message>
    <message>
        <source>There is no project to record time for. Create one with “+ New Project” in the Time Tracking panel, then press record again.</source>
        <translation>Nie ma projektu, dla którego można rejestrować czas. Utwórz go przyciskiem „+ Nowy projekt” w panelu śledzenia czasu, a następnie ponownie naciśnij nagrywanie.</translation>
    </message>
    <message>
        <source>Export Complete</source>
        <translation>Eksport zakończony</translation>
    </message>
    <message>
        <source>Time data exported to:
%1</source>
        <translation>Dane czasu wyeksportowano do:
%1</translation>
    </message>
    <message>
        <source>Export Failed</source>
        <translation>Eksport nie powiódł się</translation>
    </message>
    <message>
        <source>Could not export time data. Make sure you&apos;re logged in and have an internet connection.</source>
        <translation>Nie udało się wyeksportować danych czasu. Upewnij się, że jesteś zalogowany i masz połączenie z internetem.</translation>
    </message>
    <message>
        <source>Time Check-In</source>
        <translation>Kontrola czasu</translation>
    </message>
    <message>
        <source>Are you still working on &quot;%1&quot;?</source>
        <translation>Czy nadal pracujesz nad „%1”?</translation>
    </message>
    <message>
        <source>Click Yes to continue tracking, or No to stop the timer.
Auto-stops in %1 seconds if no response.</source>
        <translation>Kliknij Tak, aby kontynuować śledzenie, lub Nie, aby zatrzymać licznik.
Brak odpowiedzi zatrzyma go automatycznie za %1 s.</translation>
    </message>
</context>
<context>
    <name>TimeTrackingDialog</name>
    <message>
        <source>Time Project</source>
        <translation>Projekt czasu</translation>
    </message>
    <message>
        <source>Create Time Project</source>
        <translation>Utwórz projekt czasu</translation>
    </message>
    <message>
        <source>Project name</source>
        <translation>Nazwa projektu</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nazwa:</translation>
    </message>
    <message>
        <source>Optional description</source>
        <translation>Opis (opcjonalnie)</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Opis:</translation>
    </message>
    <message>
        <source>Global</source>
        <translation>Globalny</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>App</source>
        <translation>Aplikacja</translation>
    </message>
    <message>
        <source>Scope:</source>
        <translation>Zakres:</translation>
    </message>
    <message>
        <source>Profile:</source>
        <translation>Profil:</translation>
    </message>
    <message>
        <source>App:</source>
        <translation>Aplikacja:</translation>
    </message>
    <message>
        <source> hrs</source>
        <translation> godz.</translation>
    </message>
    <message>
        <source> min</source>
        <translation> min</translation>
    </message>
    <message>
        <source>Check-in:</source>
        <translation>Kontrola:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Zapisz</translation>
    </message>
    <message>
        <source>Edit Time Tracking Project</source>
        <translation>Edytuj projekt śledzenia czasu</translation>
    </message>
</context>
<context>
    <name>TimeTrackingPanel</name>
    <message>
        <source>Global</source>
        <translation>Globalny</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>App</source>
        <translation>Aplikacja</translation>
    </message>
    <message>
        <source>Time Tracking</source>
        <translation>Śledzenie czasu</translation>
    </message>
    <message>
        <source>Manage projects</source>
        <translation>Zarządzaj projektami</translation>
    </message>
    <message>
        <source>Projects</source>
        <translation>Projekty</translation>
    </message>
    <message>
        <source>Usage</source>
        <translation>Użycie</translation>
    </message>
    <message>
        <source>+ New Project</source>
        <translation>+ Nowy projekt</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Dzisiaj</translation>
    </message>
    <message>
        <source>View History</source>
        <translation>Pokaż historię</translation>
    </message>
    <message>
        <source>Export Data</source>
        <translation>Eksportuj dane</translation>
    </message>
    <message>
        <source>%1s</source>
        <extracomment>seconds only, in the panel&apos;s narrow timer column; %1 is the number of seconds</extracomment>
        <translation>%1s</translation>
    </message>
    <message>
        <source>%1m %2s</source>
        <extracomment>minutes and seconds, one letter each</extracomment>
        <translation>%1min %2s</translation>
    </message>
    <message>
        <source>%1h %2m %3s</source>
        <extracomment>hours, minutes and seconds, one letter each</extracomment>
        <translation>%1h %2min %3s</translation>
    </message>
    <message>
        <source>No projects yet.
Click &apos;+ New Project&apos; to start tracking.</source>
        <translation>Brak projektów.
Kliknij „+ Nowy projekt”, aby zacząć śledzić czas.</translation>
    </message>
    <message>
        <source>Add manual time</source>
        <translation>Dodaj czas ręcznie</translation>
    </message>
    <message>
        <source>Edit project</source>
        <translation>Edytuj projekt</translation>
    </message>
    <message>
        <source>Hide from panel</source>
        <translation>Ukryj w panelu</translation>
    </message>
    <message>
        <source>Hide history</source>
        <translation>Ukryj historię</translation>
    </message>
    <message>
        <source>Show history</source>
        <translation>Pokaż historię</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Zatrzymaj</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Uruchom</translation>
    </message>
    <message>
        <source>now</source>
        <translation>teraz</translation>
    </message>
    <message>
        <source>No time entries yet</source>
        <translation>Brak wpisów czasu</translation>
    </message>
    <message>
        <source>This Week</source>
        <translation>Ten tydzień</translation>
    </message>
    <message>
        <source>Earlier (view history)</source>
        <translation>Wcześniej (pokaż historię)</translation>
    </message>
    <message>
        <source>No usage data for %1.</source>
        <extracomment>%1 is &quot;today&quot; or a date such as &quot;Mar 14&quot;</extracomment>
        <translation>Brak danych o użyciu (%1).</translation>
    </message>
    <message>
        <source>today</source>
        <translation>dzisiaj</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Nieznane</translation>
    </message>
    <message>
        <source> active</source>
        <translation> aktywnie</translation>
    </message>
</context>
<context>
    <name>VantrelReporter</name>
    <message>
        <source>%1 limit reached</source>
        <extracomment>a desktop notification: %1 is the name of the usage limit</extracomment>
        <translation>Osiągnięto limit: %1</translation>
    </message>
    <message>
        <source>%1 approaching limit (%2%)</source>
        <extracomment>a desktop notification: %1 is the name of the usage limit, %2 the percentage of it used so far (followed by a percent sign)</extracomment>
        <translation>%1 zbliża się do limitu (%2%)</translation>
    </message>
</context>
<context>
    <name>VaultEntryDetails</name>
    <message>
        <source>‹ Back</source>
        <translation>‹ Wstecz</translation>
    </message>
    <message>
        <source>Fill on this page</source>
        <translation>Wypełnij na tej stronie</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopiuj</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Skopiowano</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Hasło</translation>
    </message>
    <message>
        <source>Reveal</source>
        <translation>Pokaż</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Ukryj</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notatki</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Grupa</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Nazwa użytkownika</translation>
    </message>
    <message>
        <source>Last modified</source>
        <translation>Ostatnia modyfikacja</translation>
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
        <translation>Nie znaleziono LastPass CLI.</translation>
    </message>
    <message>
        <source>Your LastPass session has expired.

Would you like to log in again?</source>
        <translation>Twoja sesja LastPass wygasła.

Czy chcesz zalogować się ponownie?</translation>
    </message>
    <message>
        <source>Navigate to a website first to fill passwords.</source>
        <translation>Najpierw przejdź do witryny, aby wypełnić hasła.</translation>
    </message>
    <message>
        <source>Syncing with LastPass...</source>
        <translation>Synchronizowanie z LastPass...</translation>
    </message>
    <message>
        <source>Could not retrieve credentials.</source>
        <translation>Nie udało się pobrać danych logowania.</translation>
    </message>
    <message>
        <source>Bitwarden</source>
        <translation>Bitwarden</translation>
    </message>
    <message>
        <source>Bitwarden CLI not found.</source>
        <translation>Nie znaleziono Bitwarden CLI.</translation>
    </message>
    <message>
        <source>Your Bitwarden vault is locked.

Would you like to unlock it now?</source>
        <translation>Twój sejf Bitwarden jest zablokowany.

Czy chcesz go teraz odblokować?</translation>
    </message>
    <message>
        <source>No active browser to fill credentials.</source>
        <translation>Brak aktywnej przeglądarki, w której można wypełnić dane logowania.</translation>
    </message>
    <message>
        <source>Navigate to a login page first.</source>
        <translation>Najpierw przejdź do strony logowania.</translation>
    </message>
    <message>
        <source>Syncing with Bitwarden...</source>
        <translation>Synchronizowanie z Bitwarden...</translation>
    </message>
    <message>
        <source>Searching for passwords...</source>
        <translation>Wyszukiwanie haseł...</translation>
    </message>
    <message>
        <source>No saved passwords found for %1</source>
        <translation>Nie znaleziono zapisanych haseł dla %1</translation>
    </message>
</context>
<context>
    <name>VaultPopup</name>
    <message>
        <source>Refresh Vault</source>
        <translation>Odśwież sejf</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zamknij</translation>
    </message>
    <message>
        <source>Search vault…</source>
        <translation>Szukaj w sejfie…</translation>
    </message>
    <message>
        <source>(no username)</source>
        <translation>(brak nazwy użytkownika)</translation>
    </message>
    <message>
        <source>Show details</source>
        <translation>Pokaż szczegóły</translation>
    </message>
    <message>
        <source>No matches</source>
        <translation>Brak wyników</translation>
    </message>
    <message>
        <source>Sync failed: saved vault</source>
        <translation>Synchronizacja nie powiodła się: zapisany sejf</translation>
    </message>
    <message>
        <source>Could not read vault</source>
        <translation>Nie można odczytać sejfu</translation>
    </message>
    <message>
        <source>Syncing...</source>
        <translation>Synchronizacja...</translation>
    </message>
</context>
</TS>
