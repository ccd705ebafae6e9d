<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About Tessaravine</source>
        <translation>Acerca de Tessaravine</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Versión %1</translation>
    </message>
    <message>
        <source>Multi-profile browser</source>
        <translation>Navegador multiperfil</translation>
    </message>
    <message>
        <source>© Ostrevane. All rights reserved.</source>
        <translation>© Ostrevane. Todos los derechos reservados.</translation>
    </message>
    <message>
        <source>Terms &amp;&amp; Conditions</source>
        <translation>Términos &amp;&amp; condiciones</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>Política de privacidad</translation>
    </message>
</context>
<context>
    <name>AccountManager</name>
    <message>
        <source>Could not send verification code. Check your connection.</source>
        <translation>No se ha podido enviar el código de verificación. Comprueba tu conexión.</translation>
    </message>
    <message>
        <source>Verification failed. Check your connection.</source>
        <translation>Error en la verificación. Comprueba tu conexión.</translation>
    </message>
    <message>
        <source>Please wait before requesting another code.</source>
        <translation>Espera antes de solicitar otro código.</translation>
    </message>
    <message>
        <source>Code expired. Please request a new one.</source>
        <extracomment>Must hold the login dialog&apos;s word for &quot;expired&quot; (context LoginDialog), which sends the person back to ask for a new code.</extracomment>
        <translation>El código ha caducado. Solicita uno nuevo.</translation>
    </message>
    <message>
        <source>Incorrect code. Please try again.</source>
        <translation>Código incorrecto. Inténtalo de nuevo.</translation>
    </message>
</context>
<context>
    <name>AccountPart</name>
    <message>
        <source>Login Failed</source>
        <translation>Error al iniciar sesión</translation>
    </message>
    <message>
        <source>Logging out...</source>
        <translation>Cerrando sesión...</translation>
    </message>
    <message>
        <source>No system keyring is running: you will need to sign in again after a restart</source>
        <translation>No hay ningún llavero del sistema en ejecución: tendrás que volver a iniciar sesión tras reiniciar</translation>
    </message>
</context>
<context>
    <name>AddAppDialog</name>
    <message>
        <source>GOOGLE APPS</source>
        <translation>APLICACIONES DE GOOGLE</translation>
    </message>
    <message>
        <source>MICROSOFT APPS</source>
        <translation>APLICACIONES DE MICROSOFT</translation>
    </message>
    <message>
        <source>YAHOO APPS</source>
        <translation>APLICACIONES DE YAHOO</translation>
    </message>
    <message>
        <source>APPLE APPS</source>
        <translation>APLICACIONES DE APPLE</translation>
    </message>
    <message>
        <source>POPULAR APPS</source>
        <translation>APLICACIONES POPULARES</translation>
    </message>
    <message>
        <source>Add App</source>
        <translation>Añadir aplicación</translation>
    </message>
    <message>
        <source>Search apps...</source>
        <translation>Buscar aplicaciones...</translation>
    </message>
    <message>
        <source>YOUR APPS</source>
        <translation>TUS APLICACIONES</translation>
    </message>
    <message>
        <source>ADD CUSTOM APP</source>
        <translation>AÑADIR APLICACIÓN PERSONALIZADA</translation>
    </message>
    <message>
        <source>App name</source>
        <translation>Nombre de la aplicación</translation>
    </message>
    <message>
        <source>https://...</source>
        <translation>https://...</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>AddTimeDialog</name>
    <message>
        <source>Add Time</source>
        <translation>Añadir tiempo</translation>
    </message>
    <message>
        <source>Add time to &quot;%1&quot;</source>
        <extracomment>%1 is the time-tracking project&apos;s name</extracomment>
        <translation>Añadir tiempo a «%1»</translation>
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
        <translation>Nota opcional</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Añadir</translation>
    </message>
</context>
<context>
    <name>AssistantPanel</name>
    <message>
        <source>Email Assistant</source>
        <translation>Asistente de correo</translation>
    </message>
    <message>
        <source>Collapse panel</source>
        <translation>Contraer panel</translation>
    </message>
    <message>
        <source>Connect Gmail</source>
        <translation>Conectar Gmail</translation>
    </message>
    <message>
        <source>Check Email</source>
        <translation>Comprobar correo</translation>
    </message>
    <message>
        <source>Checking...</source>
        <translation>Comprobando...</translation>
    </message>
    <message>
        <source>Analyzing your inbox...</source>
        <translation>Analizando tu bandeja de entrada...</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Desconectar</translation>
    </message>
    <message>
        <source>No accounts connected</source>
        <translation>No hay cuentas conectadas</translation>
    </message>
    <message>
        <source>No digest available</source>
        <translation>No hay ningún resumen disponible</translation>
    </message>
    <message numerus="yes">
        <source>%n urgent</source>
        <translation>
            <numerusform>%n urgente</numerusform>
            <numerusform>%n urgentes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n need reply</source>
        <translation>
            <numerusform>%n requiere respuesta</numerusform>
            <numerusform>%n requieren respuesta</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>AssistantPart</name>
    <message>
        <source>Connect Email Account</source>
        <translation>Conectar cuenta de correo</translation>
    </message>
</context>
<context>
    <name>BitwardenLoginDialog</name>
    <message>
        <source>🔒  Your credentials are sent directly to Bitwarden servers using the official Bitwarden CLI. Tessaravine does not store or have access to your master password.</source>
        <translation>🔒  Tus credenciales se envían directamente a los servidores de Bitwarden mediante la CLI oficial de Bitwarden. Tessaravine no guarda tu contraseña maestra ni tiene acceso a ella.</translation>
    </message>
    <message>
        <source>Bitwarden Setup</source>
        <translation>Configuración de Bitwarden</translation>
    </message>
    <message>
        <source>Bitwarden CLI not found</source>
        <translation>No se ha encontrado la CLI de Bitwarden</translation>
    </message>
    <message>
        <source>The Bitwarden CLI could not be found.

Please install it using:
  npm install -g @bitwarden/cli

Or download from:
  %1</source>
        <translation>No se ha encontrado la CLI de Bitwarden.

Instálala con:
  npm install -g @bitwarden/cli

O descárgala desde:
  %1</translation>
    </message>
    <message>
        <source>Bitwarden</source>
        <translation>Bitwarden</translation>
    </message>
    <message>
        <source>Email Address</source>
        <translation>Dirección de correo electrónico</translation>
    </message>
    <message>
        <source>you@example.com</source>
        <translation>tu@example.com</translation>
    </message>
    <message>
        <source>Master Password</source>
        <translation>Contraseña maestra</translation>
    </message>
    <message>
        <source>Log In</source>
        <translation>Iniciar sesión</translation>
    </message>
    <message>
        <source>Enter your master password to unlock:</source>
        <translation>Introduce tu contraseña maestra para desbloquear:</translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation>Desbloquear</translation>
    </message>
    <message>
        <source>✓ Vault is unlocked</source>
        <translation>✓ La caja fuerte está desbloqueada</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Listo</translation>
    </message>
    <message>
        <source>Checking vault status...</source>
        <translation>Comprobando el estado de la caja fuerte...</translation>
    </message>
    <message>
        <source>Please enter email and password</source>
        <translation>Introduce el correo electrónico y la contraseña</translation>
    </message>
    <message>
        <source>Logging in...</source>
        <translation>Iniciando sesión...</translation>
    </message>
    <message>
        <source>Authenticating...</source>
        <translation>Autenticando...</translation>
    </message>
    <message>
        <source>Please enter your master password</source>
        <translation>Introduce tu contraseña maestra</translation>
    </message>
    <message>
        <source>Unlocking...</source>
        <translation>Desbloqueando...</translation>
    </message>
    <message>
        <source>Unlocking vault...</source>
        <translation>Desbloqueando la caja fuerte...</translation>
    </message>
    <message>
        <source>Login Successful!</source>
        <translation>¡Sesión iniciada correctamente!</translation>
    </message>
    <message>
        <source>Your Bitwarden account is now connected.

Click the password button in the toolbar to fill credentials.</source>
        <translation>Tu cuenta de Bitwarden ya está conectada.

Haz clic en el botón de contraseñas de la barra de herramientas para rellenar las credenciales.</translation>
    </message>
    <message>
        <source>Vault Unlocked!</source>
        <translation>¡Caja fuerte desbloqueada!</translation>
    </message>
    <message>
        <source>Your Bitwarden vault is now accessible.</source>
        <translation>Ya puedes acceder a tu caja fuerte de Bitwarden.</translation>
    </message>
    <message>
        <source>Two-factor authentication required</source>
        <translation>Se requiere la verificación en dos pasos</translation>
    </message>
    <message>
        <source>Two-Factor Authentication</source>
        <translation>Verificación en dos pasos</translation>
    </message>
    <message>
        <source>Enter your two-factor authentication code:</source>
        <translation>Introduce tu código de verificación en dos pasos:</translation>
    </message>
    <message>
        <source>Verify</source>
        <translation>Verificar</translation>
    </message>
    <message>
        <source>Device Verification</source>
        <translation>Verificación del dispositivo</translation>
    </message>
    <message>
        <source>Bitwarden sent a verification code to your email.
Check your email in Tessaravine and enter the code below:</source>
        <translation>Bitwarden ha enviado un código de verificación a tu correo electrónico.
Consulta tu correo en Tessaravine e introduce el código a continuación:</translation>
    </message>
    <message>
        <source>Enter verification code</source>
        <translation>Introduce el código de verificación</translation>
    </message>
    <message>
        <source>Device verification cancelled</source>
        <translation>Verificación del dispositivo cancelada</translation>
    </message>
</context>
<context>
    <name>BookmarkBar</name>
    <message>
        <source>Sync from Chrome (%1)
Edit profile to change Chrome account</source>
        <extracomment>%1 is the name of the linked Chrome profile folder, such as &quot;Default&quot;</extracomment>
        <translation>Sincronizar desde Chrome (%1)
Edita el perfil para cambiar la cuenta de Chrome</translation>
    </message>
    <message>
        <source>Tab Groups</source>
        <translation>Grupos de pestañas</translation>
    </message>
    <message>
        <source>Create New Tab Group</source>
        <translation>Crear grupo de pestañas</translation>
    </message>
    <message>
        <source>Unnamed group</source>
        <translation>Grupo sin nombre</translation>
    </message>
    <message>
        <source>(empty)</source>
        <translation>(vacío)</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Open in New Tab</source>
        <translation>Abrir en una pestaña nueva</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Sync from Chrome</source>
        <translation>Sincronizar desde Chrome</translation>
    </message>
    <message>
        <source>Replace this profile&apos;s bookmarks with those of Chrome profile %1?</source>
        <translation>¿Reemplazar los marcadores de este perfil por los del perfil de Chrome %1?</translation>
    </message>
    <message numerus="yes">
        <source>%n more bookmarks</source>
        <translation>
            <numerusform>%n marcador más</numerusform>
            <numerusform>%n marcadores más</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>BookmarkDialog</name>
    <message>
        <source>Add Bookmark</source>
        <translation>Añadir marcador</translation>
    </message>
    <message>
        <source>Edit Folder</source>
        <translation>Editar carpeta</translation>
    </message>
    <message>
        <source>Edit Bookmark</source>
        <translation>Editar marcador</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nombre:</translation>
    </message>
    <message>
        <source>URL:</source>
        <translation>URL:</translation>
    </message>
    <message>
        <source>Folder:</source>
        <translation>Carpeta:</translation>
    </message>
    <message>
        <source>Bookmark Bar</source>
        <translation>Barra de marcadores</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Select &quot;%1&quot;</source>
        <translation>Seleccionar «%1»</translation>
    </message>
</context>
<context>
    <name>BridgePart</name>
    <message>
        <source>Tidewrangler is still reading its settings. Try again in a moment.</source>
        <translation>Tidewrangler todavía está leyendo su configuración. Inténtelo de nuevo en un momento.</translation>
    </message>
    <message>
        <source>Tidewrangler is not set up yet: a session runs through your relay. Enter the relay&apos;s WebSocket URL under Settings, press Save, then start the session again.</source>
        <translation>Tidewrangler aún no está configurado: una sesión funciona a través de su relé. Introduzca la URL WebSocket del relé en «Settings», pulse «Save» y vuelva a iniciar la sesión.</translation>
    </message>
    <message>
        <source>Choose folder Android can browse / start sessions inside</source>
        <translation>Elige la carpeta que Android puede explorar y en la que puede iniciar sesiones</translation>
    </message>
    <message>
        <source>Select Project Directory</source>
        <translation>Seleccionar directorio del proyecto</translation>
    </message>
    <message>
        <source>Rename Session</source>
        <translation>Cambiar nombre de la sesión</translation>
    </message>
    <message>
        <source>Session name:</source>
        <translation>Nombre de la sesión:</translation>
    </message>
    <message>
        <source>Quit Tessaravine</source>
        <translation>Salir de Tessaravine</translation>
    </message>
    <message>
        <source>Agent sessions are still running. Quit and stop them?</source>
        <translation>Todavía hay sesiones de agente en ejecución. ¿Salir y detenerlas?</translation>
    </message>
</context>
<context>
    <name>BrowserWidget</name>
    <message>
        <source>Fill with LastPass</source>
        <translation>Rellenar con LastPass</translation>
    </message>
    <message>
        <source>Fill with Bitwarden</source>
        <translation>Rellenar con Bitwarden</translation>
    </message>
    <message>
        <source>Allow %1 to use your microphone?</source>
        <translation>¿Permitir que %1 use tu micrófono?</translation>
    </message>
    <message>
        <source>Allow %1 to use your camera?</source>
        <translation>¿Permitir que %1 use tu cámara?</translation>
    </message>
    <message>
        <source>Allow %1 to use your camera and microphone?</source>
        <translation>¿Permitir que %1 use tu cámara y tu micrófono?</translation>
    </message>
    <message>
        <source>Allow %1 to show notifications?</source>
        <translation>¿Permitir que %1 muestre notificaciones?</translation>
    </message>
    <message>
        <source>Allow %1 to know your location?</source>
        <translation>¿Permitir que %1 conozca tu ubicación?</translation>
    </message>
    <message>
        <source>Permission Request</source>
        <translation>Solicitud de permiso</translation>
    </message>
</context>
<context>
    <name>CalendarService</name>
    <message>
        <source>Failed to get calendar token for %1</source>
        <translation>No se ha podido obtener el token de calendario de %1</translation>
    </message>
    <message>
        <source>Empty access token for %1</source>
        <translation>Token de acceso vacío para %1</translation>
    </message>
    <message>
        <source>Calendar access denied for %1 — reconnect the account.</source>
        <translation>Acceso al calendario denegado para %1: vuelve a conectar la cuenta.</translation>
    </message>
    <message>
        <source>Failed to fetch calendar for %1</source>
        <translation>No se ha podido obtener el calendario de %1</translation>
    </message>
    <message>
        <source>Failed to get token for %1: %2</source>
        <translation>No se ha podido obtener el token de %1: %2</translation>
    </message>
    <message>
        <source>Calendar event creation failed (HTTP %1) for %2: %3</source>
        <translation>Error al crear el evento del calendario (HTTP %1) para %2: %3</translation>
    </message>
    <message>
        <source>Calendar write access denied for %1 — the account may need to be reconnected to grant calendar write permission.</source>
        <translation>Acceso de escritura al calendario denegado para %1: puede que haya que volver a conectar la cuenta para conceder el permiso de escritura en el calendario.</translation>
    </message>
    <message>
        <source>Update failed: empty event id</source>
        <translation>Error al actualizar: ID de evento vacío</translation>
    </message>
    <message>
        <source>Token error: </source>
        <translation>Error de token: </translation>
    </message>
    <message>
        <source>Empty access token</source>
        <translation>Token de acceso vacío</translation>
    </message>
    <message>
        <source>Update failed: </source>
        <translation>Error al actualizar: </translation>
    </message>
    <message>
        <source>Delete failed: empty event id</source>
        <translation>Error al eliminar: ID de evento vacío</translation>
    </message>
    <message>
        <source>Delete failed: </source>
        <translation>Error al eliminar: </translation>
    </message>
</context>
<context>
    <name>ChatPart</name>
    <message>
        <source>no invitees</source>
        <translation>sin invitados</translation>
    </message>
    <message>
        <source>invitees: %1</source>
        <translation>invitados: %1</translation>
    </message>
    <message>
        <source>%1 (not among the upcoming events)</source>
        <translation>%1 (no está entre los próximos eventos)</translation>
    </message>
    <message>
        <source>&quot;%1&quot;, %2, %3</source>
        <translation>«%1», %2, %3</translation>
    </message>
    <message>
        <source>Move to the trash: &quot;%1&quot; from %2 (%3)</source>
        <translation>Mover a la papelera: «%1» de %2 (%3)</translation>
    </message>
    <message>
        <source>Add the contact %1 &lt;%2&gt; (%3)</source>
        <translation>Añadir el contacto %1 &lt;%2&gt; (%3)</translation>
    </message>
    <message>
        <source>Create the event &quot;%1&quot;, %2, %3 (%4)</source>
        <translation>Crear el evento «%1», %2, %3 (%4)</translation>
    </message>
    <message>
        <source>title &quot;%1&quot;</source>
        <translation>título «%1»</translation>
    </message>
    <message>
        <source>time %1</source>
        <translation>hora %1</translation>
    </message>
    <message>
        <source>Change the event %1 to %2 (%3)</source>
        <translation>Cambiar el evento %1: %2 (%3)</translation>
    </message>
    <message>
        <source>nothing new</source>
        <translation>nada nuevo</translation>
    </message>
    <message>
        <source>Delete the event %1 (%2)</source>
        <translation>Eliminar el evento %1 (%2)</translation>
    </message>
    <message>
        <source>Allow these actions?</source>
        <translation>¿Permitir estas acciones?</translation>
    </message>
    <message>
        <source>Allow</source>
        <translation>Permitir</translation>
    </message>
    <message>
        <source>Don&apos;t Allow</source>
        <translation>No permitir</translation>
    </message>
</context>
<context>
    <name>ContactsService</name>
    <message>
        <source>No access token available</source>
        <translation>No hay ningún token de acceso disponible</translation>
    </message>
    <message>
        <source>Failed to create contact (HTTP %1): %2</source>
        <translation>No se ha podido crear el contacto (HTTP %1): %2</translation>
    </message>
</context>
<context>
    <name>EditTabGroupDialog</name>
    <message>
        <source>Edit Tab Group</source>
        <translation>Editar grupo de pestañas</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nombre:</translation>
    </message>
    <message>
        <source>Group name</source>
        <translation>Nombre del grupo</translation>
    </message>
    <message>
        <source>Color:</source>
        <translation>Color:</translation>
    </message>
    <message>
        <source>Tabs:</source>
        <translation>Pestañas:</translation>
    </message>
    <message>
        <source>+ Add Tab</source>
        <translation>+ Añadir pestaña</translation>
    </message>
    <message>
        <source>Delete Group</source>
        <translation>Eliminar grupo</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Add Tab</source>
        <translation>Añadir pestaña</translation>
    </message>
    <message>
        <source>Name (optional):</source>
        <translation>Nombre (opcional):</translation>
    </message>
    <message>
        <source>Tab name</source>
        <translation>Nombre de la pestaña</translation>
    </message>
    <message>
        <source>URL:</source>
        <translation>URL:</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>Delete Tab Group</source>
        <translation>Eliminar grupo de pestañas</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this group?
All tabs in the group will be closed.</source>
        <translation>¿Seguro que quieres eliminar este grupo?
Se cerrarán todas las pestañas del grupo.</translation>
    </message>
    <message>
        <source>Enter a web address, such as example.org.</source>
        <translation>Introduce una dirección web, como example.org.</translation>
    </message>
</context>
<context>
    <name>EngineView</name>
    <message>
        <source>Open Link in New Tab</source>
        <translation>Abrir enlace en una pestaña nueva</translation>
    </message>
</context>
<context>
    <name>ExtensionsDialog</name>
    <message>
        <source>Password Vaults</source>
        <translation>Cajas fuertes de contraseñas</translation>
    </message>
    <message>
        <source>Connect to your password manager to auto-fill credentials</source>
        <translation>Conecta tu gestor de contraseñas para rellenar automáticamente las credenciales</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Password Managers</source>
        <translation>Gestores de contraseñas</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Conectado</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Desconectar</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Iniciar sesión</translation>
    </message>
    <message>
        <source>No extensions installed for this profile.

Click &apos;Browse Web Store&apos; to find extensions.</source>
        <translation>No hay extensiones instaladas en este perfil.

Haz clic en «Explorar Web Store» para buscar extensiones.</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Open %1</source>
        <extracomment>%1 is the extension&apos;s name</extracomment>
        <translation>Abrir %1</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Quitar</translation>
    </message>
    <message>
        <source>Open Vault / Sign In</source>
        <translation>Abrir caja fuerte / Iniciar sesión</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Extension ID: %1

Note: Extensions in Tessaravine are experimental.
Some features may not work as expected.</source>
        <translation>ID de la extensión: %1

Nota: las extensiones de Tessaravine son experimentales.
Es posible que algunas funciones no se comporten como se espera.</translation>
    </message>
    <message>
        <source>

Use &apos;Open Vault&apos; to sign in or access settings.</source>
        <translation>

Usa «Abrir caja fuerte» para iniciar sesión o acceder a los ajustes.</translation>
    </message>
    <message>
        <source>Remove Extension</source>
        <translation>Quitar extensión</translation>
    </message>
    <message>
        <source>Are you sure you want to remove this extension?</source>
        <translation>¿Seguro que quieres quitar esta extensión?</translation>
    </message>
    <message>
        <source>Browse Web Store</source>
        <translation>Explorar Web Store</translation>
    </message>
    <message>
        <source>Find extensions in Chrome Web Store</source>
        <translation>Buscar extensiones en Chrome Web Store</translation>
    </message>
</context>
<context>
    <name>ExtensionsPart</name>
    <message>
        <source>Invalid URL</source>
        <translation>URL no válida</translation>
    </message>
    <message>
        <source>Could not extract extension ID from URL.

Please navigate to an extension&apos;s detail page.</source>
        <translation>No se ha podido extraer el ID de la extensión de la URL.

Abre la página de detalles de una extensión.</translation>
    </message>
    <message>
        <source>Extensions Not Supported</source>
        <translation>Extensiones no compatibles</translation>
    </message>
    <message>
        <source>Extensions cannot be installed in this version of Tessaravine: its web engine does not load them.</source>
        <translation>No se pueden instalar extensiones en esta versión de Tessaravine: su motor web no las carga.</translation>
    </message>
</context>
<context>
    <name>FindBar</name>
    <message>
        <source>Find in page</source>
        <translation>Buscar en la página</translation>
    </message>
    <message>
        <source>↑</source>
        <translation>↑</translation>
    </message>
    <message>
        <source>Previous match</source>
        <translation>Coincidencia anterior</translation>
    </message>
    <message>
        <source>↓</source>
        <translation>↓</translation>
    </message>
    <message>
        <source>Next match</source>
        <translation>Coincidencia siguiente</translation>
    </message>
    <message>
        <source>✕</source>
        <translation>✕</translation>
    </message>
    <message>
        <source>Close find bar</source>
        <translation>Cerrar la barra de búsqueda</translation>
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
        <translation>Grupo de pestañas</translation>
    </message>
</context>
<context>
    <name>GamePart</name>
    <message>
        <source>Back (Esc)</source>
        <translation>Atrás (Esc)</translation>
    </message>
</context>
<context>
    <name>GroupsPart</name>
    <message>
        <source>Create New Tab Group</source>
        <translation>Crear grupo de pestañas</translation>
    </message>
    <message>
        <source>Unnamed group</source>
        <translation>Grupo sin nombre</translation>
    </message>
</context>
<context>
    <name>LastPassLoginDialog</name>
    <message>
        <source>LastPass Setup</source>
        <translation>Configuración de LastPass</translation>
    </message>
    <message>
        <source>LastPass CLI not found</source>
        <translation>No se ha encontrado la CLI de LastPass</translation>
    </message>
    <message>
        <source>The LastPass CLI could not be found.

Please install it using:
  sudo apt install lastpass-cli

Or download from:
  %1</source>
        <translation>No se ha encontrado la CLI de LastPass.

Instálala con:
  sudo apt install lastpass-cli

O descárgala desde:
  %1</translation>
    </message>
    <message>
        <source>LastPass</source>
        <translation>LastPass</translation>
    </message>
    <message>
        <source>Sign in to your account</source>
        <translation>Inicia sesión en tu cuenta</translation>
    </message>
    <message>
        <source>Email Address</source>
        <translation>Dirección de correo electrónico</translation>
    </message>
    <message>
        <source>Enter your email</source>
        <translation>Introduce tu correo electrónico</translation>
    </message>
    <message>
        <source>Master Password</source>
        <translation>Contraseña maestra</translation>
    </message>
    <message>
        <source>Enter your master password</source>
        <translation>Introduce tu contraseña maestra</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Mostrar</translation>
    </message>
    <message>
        <source>🔒  Your credentials are sent directly to LastPass servers using the official LastPass CLI. Tessaravine does not store or have access to your master password.</source>
        <translation>🔒  Tus credenciales se envían directamente a los servidores de LastPass mediante la CLI oficial de LastPass. Tessaravine no guarda tu contraseña maestra ni tiene acceso a ella.</translation>
    </message>
    <message>
        <source>Log In</source>
        <translation>Iniciar sesión</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Ocultar</translation>
    </message>
    <message>
        <source>Please enter your email and master password.</source>
        <translation>Introduce tu correo electrónico y tu contraseña maestra.</translation>
    </message>
    <message>
        <source>Signing in...</source>
        <translation>Iniciando sesión...</translation>
    </message>
    <message>
        <source>Authenticating...</source>
        <translation>Autenticando...</translation>
    </message>
    <message>
        <source>Successfully signed in!</source>
        <translation>¡Sesión iniciada correctamente!</translation>
    </message>
    <message>
        <source>Your LastPass account is now connected to Tessaravine.

Your device has been marked as trusted, so you won&apos;t need to approve again for 30 days.</source>
        <translation>Tu cuenta de LastPass ya está conectada a Tessaravine.

Tu dispositivo se ha marcado como de confianza, así que no tendrás que volver a aprobar el acceso durante 30 días.</translation>
    </message>
    <message>
        <source>Two-Factor Authentication</source>
        <translation>Verificación en dos pasos</translation>
    </message>
    <message>
        <source>Enter your 6-digit authentication code:</source>
        <translation>Introduce tu código de autenticación de 6 dígitos:</translation>
    </message>
    <message>
        <source>Two-factor authentication cancelled</source>
        <translation>Verificación en dos pasos cancelada</translation>
    </message>
    <message>
        <source>📱 Approve on Phone</source>
        <translation>📱 Aprobar en el teléfono</translation>
    </message>
    <message>
        <source>Check your LastPass Authenticator app!</source>
        <translation>¡Revisa tu aplicación LastPass Authenticator!</translation>
    </message>
    <message>
        <source>A push notification has been sent to your phone.

Open the LastPass Authenticator app and tap &quot;Approve&quot; to complete sign-in.

This dialog will close automatically when approved.</source>
        <translation>Se ha enviado una notificación push a tu teléfono.

Abre la aplicación LastPass Authenticator y toca «Aprobar» para completar el inicio de sesión.

Este cuadro de diálogo se cerrará automáticamente cuando lo apruebes.</translation>
    </message>
    <message>
        <source>Login cancelled</source>
        <translation>Inicio de sesión cancelado</translation>
    </message>
</context>
<context>
    <name>LoginDialog</name>
    <message>
        <source>Log in to Tessaravine</source>
        <translation>Iniciar sesión en Tessaravine</translation>
    </message>
    <message>
        <source>Log in or Register</source>
        <translation>Iniciar sesión o registrarse</translation>
    </message>
    <message>
        <source>We&apos;ll send a verification code to your email.</source>
        <translation>Te enviaremos un código de verificación por correo electrónico.</translation>
    </message>
    <message>
        <source>Enter your email address</source>
        <translation>Introduce tu dirección de correo electrónico</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continuar</translation>
    </message>
    <message>
        <source>Enter Verification Code</source>
        <translation>Introduce el código de verificación</translation>
    </message>
    <message>
        <source>6-digit code</source>
        <translation>Código de 6 dígitos</translation>
    </message>
    <message>
        <source>Verify</source>
        <translation>Verificar</translation>
    </message>
    <message>
        <source>Resend code</source>
        <translation>Reenviar código</translation>
    </message>
    <message>
        <source>Please enter a valid email address.</source>
        <translation>Introduce una dirección de correo electrónico válida.</translation>
    </message>
    <message>
        <source>Code resent.</source>
        <translation>Código reenviado.</translation>
    </message>
    <message>
        <source>Sending...</source>
        <translation>Enviando...</translation>
    </message>
    <message>
        <source>Verifying...</source>
        <translation>Verificando...</translation>
    </message>
    <message>
        <source>A 6-digit code was sent to %1</source>
        <translation>Se ha enviado un código de 6 dígitos a %1</translation>
    </message>
    <message>
        <source>expired</source>
        <extracomment>Looked for inside the server&apos;s message &quot;Code expired. Please request a new one.&quot; (context AccountManager): use the very word of that translation.</extracomment>
        <translation>caducado</translation>
    </message>
</context>
<context>
    <name>MainTabBar</name>
    <message>
        <source>New Session</source>
        <translation>Nueva sesión</translation>
    </message>
    <message>
        <source>New Tab</source>
        <translation>Nueva pestaña</translation>
    </message>
    <message>
        <source>Pop out to floating window</source>
        <translation>Separar en una ventana flotante</translation>
    </message>
    <message>
        <source>Show floating window</source>
        <translation>Mostrar ventana flotante</translation>
    </message>
    <message>
        <source>Pop out</source>
        <translation>Separar</translation>
    </message>
    <message>
        <source>Launch in default browser</source>
        <translation>Iniciar en el navegador predeterminado</translation>
    </message>
    <message>
        <source>Pop out as Tessaravine window</source>
        <translation>Separar como ventana de Tessaravine</translation>
    </message>
    <message>
        <source>Pop out group</source>
        <translation>Separar grupo</translation>
    </message>
    <message>
        <source>Stop Recording</source>
        <translation>Detener registro</translation>
    </message>
    <message>
        <source>Start Recording</source>
        <translation>Iniciar registro</translation>
    </message>
    <message>
        <source>Show Time Tracking Panel</source>
        <translation>Mostrar el panel de seguimiento del tiempo</translation>
    </message>
    <message>
        <source>Collapse Time Tracking Panel</source>
        <translation>Contraer el panel de seguimiento del tiempo</translation>
    </message>
    <message>
        <source>Hide Time Tracking Panel</source>
        <translation>Ocultar el panel de seguimiento del tiempo</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Sin título</translation>
    </message>
    <message>
        <source>Fill password (LastPass)</source>
        <translation>Rellenar contraseña (LastPass)</translation>
    </message>
    <message>
        <source>Fill password (LastPass)
Right-click to search the vault</source>
        <translation>Rellenar contraseña (LastPass)
Haz clic derecho para buscar en la caja fuerte</translation>
    </message>
    <message>
        <source>Tab Groups</source>
        <translation>Grupos de pestañas</translation>
    </message>
    <message>
        <source>Reasoning effort for the session (claude --effort)</source>
        <translation>Nivel de razonamiento de la sesión (claude --effort)</translation>
    </message>
    <message>
        <source>Skip perms</source>
        <translation>Sin confirmación</translation>
    </message>
    <message>
        <source>Pass --dangerously-skip-permissions to claude — new sessions won&apos;t ask before running tools. Use at your own risk.</source>
        <translation>Pasa --dangerously-skip-permissions a claude: las sesiones nuevas no pedirán confirmación antes de ejecutar herramientas. Úsalo bajo tu responsabilidad.</translation>
    </message>
    <message>
        <source>More tabs</source>
        <translation>Más pestañas</translation>
    </message>
    <message>
        <source>Capture to Project</source>
        <translation>Capturar en un proyecto</translation>
    </message>
    <message>
        <source>Claude Assistant</source>
        <translation>Asistente de Claude</translation>
    </message>
    <message>
        <source>Email Assistant — Claude triages your inbox</source>
        <translation>Asistente de correo: Claude clasifica tu bandeja de entrada</translation>
    </message>
    <message>
        <source>Fill password (Bitwarden)</source>
        <translation>Rellenar contraseña (Bitwarden)</translation>
    </message>
    <message>
        <source>Password Vaults</source>
        <translation>Cajas fuertes de contraseñas</translation>
    </message>
    <message>
        <source>Project Time Tracker</source>
        <translation>Seguimiento del tiempo de proyectos</translation>
    </message>
    <message>
        <source>D</source>
        <translation>D</translation>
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
        <translation>Iniciar/detener registro</translation>
    </message>
    <message>
        <source>Time Tracking Panel</source>
        <translation>Panel de seguimiento del tiempo</translation>
    </message>
    <message>
        <source>Active media</source>
        <translation>Multimedia activo</translation>
    </message>
    <message>
        <source>Open in default browser</source>
        <translation>Abrir en el navegador predeterminado</translation>
    </message>
    <message>
        <source>Name this group</source>
        <translation>Poner nombre al grupo</translation>
    </message>
    <message>
        <source>Edit group...</source>
        <translation>Editar grupo...</translation>
    </message>
    <message>
        <source>Close group</source>
        <translation>Cerrar grupo</translation>
    </message>
    <message numerus="yes">
        <source>%n tab(s) with active media</source>
        <translation>
            <numerusform>%n pestaña con contenido multimedia activo</numerusform>
            <numerusform>%n pestañas con contenido multimedia activo</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ManageProjectsDialog</name>
    <message>
        <source>Manage Projects</source>
        <translation>Gestionar proyectos</translation>
    </message>
    <message>
        <source>Uncheck a project to hide it from the panel.
Hidden projects keep all their data.</source>
        <translation>Desmarca un proyecto para ocultarlo en el panel.
Los proyectos ocultos conservan todos sus datos.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>NavBar</name>
    <message>
        <source>Enter URL or search...</source>
        <translation>Introduce una URL o busca...</translation>
    </message>
    <message>
        <source>Add bookmark</source>
        <translation>Añadir marcador</translation>
    </message>
    <message>
        <source>Install This Extension</source>
        <translation>Instalar esta extensión</translation>
    </message>
    <message>
        <source>Installing...</source>
        <translation>Instalando...</translation>
    </message>
</context>
<context>
    <name>OnboardingTourController</name>
    <message>
        <source>Your profiles live here. Each one is its own browser identity — separate cookies, history, and extensions.</source>
        <translation>Aquí están sus perfiles. Cada uno es una identidad de navegador propia: cookies, historial y extensiones separados.</translation>
    </message>
    <message>
        <source>Assign apps to each profile. Click to launch them in that profile&apos;s isolated browser.</source>
        <translation>Asigne aplicaciones a cada perfil. Haga clic para abrirlas en el navegador aislado de ese perfil.</translation>
    </message>
    <message>
        <source>Browser tabs work like you&apos;d expect — but they belong to whichever profile is selected.</source>
        <translation>Las pestañas funcionan como espera, pero pertenecen al perfil que esté seleccionado.</translation>
    </message>
    <message>
        <source>Your address bar, navigation controls, and bookmark button.</source>
        <translation>Su barra de direcciones, los controles de navegación y el botón de marcadores.</translation>
    </message>
    <message>
        <source>Bookmarks sync from your Chrome profiles. Each Tessaravine profile can link to a different Chrome profile.</source>
        <translation>Los marcadores se sincronizan desde sus perfiles de Chrome. Cada perfil de Tessaravine puede vincularse a un perfil de Chrome distinto.</translation>
    </message>
    <message>
        <source>Track time across projects. Hit play to start a timer, and it&apos;ll keep running even when you switch profiles.</source>
        <translation>Registre el tiempo de sus proyectos. Pulse para iniciar un temporizador, que sigue en marcha aunque cambie de perfil.</translation>
    </message>
    <message>
        <source>Manage your projects, view usage history, and export timesheets from this panel.</source>
        <translation>Gestione sus proyectos, consulte el historial de uso y exporte hojas de horas desde este panel.</translation>
    </message>
    <message>
        <source>Your AI assistant. Chat with Claude right inside Tessaravine — it can see your tabs and help you work.</source>
        <translation>Su asistente de IA. Converse con Claude dentro de Tessaravine: puede ver sus pestañas y ayudarle en su trabajo.</translation>
    </message>
</context>
<context>
    <name>OnboardingTourOverlay</name>
    <message>
        <source>%1 of %2</source>
        <extracomment>the tour&apos;s step counter: step %1 of %2 steps</extracomment>
        <translation>%1 de %2</translation>
    </message>
    <message>
        <source>Got it!</source>
        <translation>¡Entendido!</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Siguiente</translation>
    </message>
    <message>
        <source>Skip Tour</source>
        <translation>Omitir recorrido</translation>
    </message>
</context>
<context>
    <name>PagesPart</name>
    <message>
        <source>No email account is connected. Connect one with “Connect Gmail” in the assistant panel, then check again.</source>
        <translation>No hay ninguna cuenta de correo conectada. Conecte una con «Conectar Gmail» en el panel del asistente y vuelva a comprobar.</translation>
    </message>
    <message>
        <source>Check Email</source>
        <translation>Comprobar correo</translation>
    </message>
    <message>
        <source>Sign In to Claude</source>
        <translation>Iniciar sesión en Claude</translation>
    </message>
</context>
<context>
    <name>PasswordManagerService</name>
    <message>
        <source>LastPass CLI not found</source>
        <translation>No se ha encontrado la CLI de LastPass</translation>
    </message>
    <message>
        <source>Invalid email or master password</source>
        <translation>Correo electrónico o contraseña maestra no válidos</translation>
    </message>
    <message>
        <source>No pending 2FA</source>
        <translation>No hay ninguna verificación en dos pasos pendiente</translation>
    </message>
    <message>
        <source>Login failed</source>
        <translation>Error al iniciar sesión</translation>
    </message>
    <message>
        <source>Network error. Please check your internet connection.</source>
        <translation>Error de red. Comprueba tu conexión a Internet.</translation>
    </message>
    <message>
        <source>Bitwarden CLI not found</source>
        <translation>No se ha encontrado la CLI de Bitwarden</translation>
    </message>
    <message>
        <source>Invalid email or password</source>
        <translation>Correo electrónico o contraseña no válidos</translation>
    </message>
    <message>
        <source>No pending device verification</source>
        <translation>No hay ninguna verificación de dispositivo pendiente</translation>
    </message>
    <message>
        <source>Invalid master password</source>
        <translation>Contraseña maestra no válida</translation>
    </message>
    <message>
        <source>No pending login</source>
        <translation>No hay ningún inicio de sesión pendiente</translation>
    </message>
    <message>
        <source>Invalid verification code</source>
        <translation>Código de verificación no válido</translation>
    </message>
    <message>
        <source>Failed to start LastPass CLI</source>
        <translation>No se ha podido iniciar la CLI de LastPass</translation>
    </message>
    <message>
        <source>Login timed out</source>
        <translation>Se ha agotado el tiempo de espera del inicio de sesión</translation>
    </message>
    <message>
        <source>Invalid password</source>
        <translation>Contraseña no válida</translation>
    </message>
    <message>
        <source>Email not found</source>
        <translation>No se ha encontrado el correo electrónico</translation>
    </message>
    <message>
        <source>Login failed: </source>
        <translation>Error al iniciar sesión: </translation>
    </message>
    <message>
        <source>Unknown Bitwarden status: </source>
        <translation>Estado de Bitwarden desconocido: </translation>
    </message>
</context>
<context>
    <name>ProfileDialog</name>
    <message>
        <source>Create Profile</source>
        <translation>Crear perfil</translation>
    </message>
    <message>
        <source>Edit Profile</source>
        <translation>Editar perfil</translation>
    </message>
    <message>
        <source>Create New Profile</source>
        <translation>Crear perfil nuevo</translation>
    </message>
    <message>
        <source>Edit Profile (%1)</source>
        <extracomment>%1 is the profile&apos;s e-mail address</extracomment>
        <translation>Editar perfil (%1)</translation>
    </message>
    <message>
        <source>Profile Name</source>
        <translation>Nombre del perfil</translation>
    </message>
    <message>
        <source>Enter name...</source>
        <translation>Introduce un nombre...</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>Correo electrónico</translation>
    </message>
    <message>
        <source>you@example.com</source>
        <translation>tu@example.com</translation>
    </message>
    <message>
        <source>Choose Color</source>
        <translation>Elegir color</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Posición</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Save Changes</source>
        <translation>Guardar cambios</translation>
    </message>
    <message>
        <source>Delete Profile</source>
        <translation>Eliminar perfil</translation>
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
        <translation>Otro proveedor de correo web</translation>
    </message>
    <message>
        <source>Webmail URL</source>
        <translation>URL del correo web</translation>
    </message>
    <message>
        <source>https://mail.example.com</source>
        <translation>https://mail.example.com</translation>
    </message>
    <message>
        <source>Used by %1</source>
        <translation>Usado por %1</translation>
    </message>
    <message>
        <source>a profile</source>
        <translation>un perfil</translation>
    </message>
    <message>
        <source>Click to change avatar</source>
        <translation>Haz clic para cambiar el avatar</translation>
    </message>
    <message>
        <source>Click to upload an avatar</source>
        <translation>Haz clic para subir un avatar</translation>
    </message>
    <message>
        <source>App Order</source>
        <translation>Orden de las aplicaciones</translation>
    </message>
    <message>
        <source>Detecting email provider...</source>
        <translation>Detectando el proveedor de correo...</translation>
    </message>
    <message>
        <source>Could not detect provider — please select:</source>
        <translation>No se ha podido detectar el proveedor; selecciónalo:</translation>
    </message>
    <message>
        <source>Detected: %1</source>
        <extracomment>%1 is the e-mail provider found for the address, such as &quot;Gmail&quot; or &quot;Outlook&quot;</extracomment>
        <translation>Detectado: %1</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this profile?</source>
        <translation>¿Seguro que quieres eliminar este perfil?</translation>
    </message>
    <message>
        <source>Choose Avatar Image</source>
        <translation>Elegir imagen de avatar</translation>
    </message>
    <message>
        <source>Images (*.png *.jpg *.jpeg *.gif *.bmp *.webp)</source>
        <translation>Imágenes (*.png *.jpg *.jpeg *.gif *.bmp *.webp)</translation>
    </message>
    <message>
        <source>Invalid Image</source>
        <translation>Imagen no válida</translation>
    </message>
    <message>
        <source>The selected file could not be read as an image.</source>
        <translation>El archivo seleccionado no se ha podido leer como imagen.</translation>
    </message>
    <message>
        <source>Select a provider</source>
        <translation>Selecciona un proveedor</translation>
    </message>
</context>
<context>
    <name>ProfileSidebar</name>
    <message>
        <source>Remove from sidebar</source>
        <translation>Quitar de la barra lateral</translation>
    </message>
    <message>
        <source>Add Application</source>
        <translation>Añadir aplicación</translation>
    </message>
    <message>
        <source>Edit Profile</source>
        <translation>Editar perfil</translation>
    </message>
    <message>
        <source>Delete Profile</source>
        <translation>Eliminar perfil</translation>
    </message>
    <message>
        <source>Delete &quot;%1&quot;?</source>
        <translation>¿Eliminar «%1»?</translation>
    </message>
    <message>
        <source>This will remove the profile and all its apps. Your Google account data will not be affected.</source>
        <translation>Se eliminarán el perfil y todas sus aplicaciones. Los datos de tu cuenta de Google no se verán afectados.</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>Volver a cargar</translation>
    </message>
    <message>
        <source>Open as Browser Tab</source>
        <translation>Abrir como pestaña del navegador</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Cambiar nombre</translation>
    </message>
    <message>
        <source>Edit URL…</source>
        <translation>Editar URL…</translation>
    </message>
    <message>
        <source>Unpin</source>
        <translation>Dejar de fijar</translation>
    </message>
    <message>
        <source>Pin current page</source>
        <translation>Fijar la página actual</translation>
    </message>
    <message>
        <source>Add current page as App</source>
        <translation>Añadir la página actual como aplicación</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Remove %1</source>
        <extracomment>%1 is the app&apos;s name</extracomment>
        <translation>Quitar %1</translation>
    </message>
    <message>
        <source>Rename App</source>
        <translation>Cambiar nombre de la aplicación</translation>
    </message>
    <message>
        <source>Enter new name:</source>
        <translation>Introduce el nuevo nombre:</translation>
    </message>
    <message>
        <source>Edit App URL</source>
        <translation>Editar URL de la aplicación</translation>
    </message>
    <message>
        <source>App URL:</source>
        <translation>URL de la aplicación:</translation>
    </message>
    <message>
        <source>Remove App</source>
        <translation>Quitar aplicación</translation>
    </message>
    <message>
        <source>Remove %1 from this profile?</source>
        <translation>¿Quitar %1 de este perfil?</translation>
    </message>
    <message>
        <source>This will not affect your data in the app.</source>
        <translation>Esto no afectará a tus datos en la aplicación.</translation>
    </message>
    <message>
        <source>beta</source>
        <translation>beta</translation>
    </message>
    <message>
        <source>+ Add Profile</source>
        <translation>+ Perfil</translation>
    </message>
    <message>
        <source>Add Profile</source>
        <translation>Añadir perfil</translation>
    </message>
    <message>
        <source>Collapse sidebar</source>
        <translation>Contraer barra lateral</translation>
    </message>
    <message>
        <source>Expand sidebar</source>
        <translation>Expandir barra lateral</translation>
    </message>
    <message>
        <source>Tidewrangler</source>
        <translation>Tidewrangler</translation>
    </message>
    <message>
        <source>Relay connected</source>
        <translation>Relé conectado</translation>
    </message>
    <message>
        <source>Relay disconnected</source>
        <translation>Relé desconectado</translation>
    </message>
    <message>
        <source>Open in browser tab</source>
        <translation>Abrir en una pestaña del navegador</translation>
    </message>
    <message>
        <source>Add app</source>
        <translation>Añadir aplicación</translation>
    </message>
</context>
<context>
    <name>ProjectWindow</name>
    <message>
        <source>Paste captured material here — it lands in this project&apos;s inbox.</source>
        <translation>Pega aquí el material capturado: irá a la bandeja de entrada de este proyecto.</translation>
    </message>
    <message>
        <source>Add to Inbox</source>
        <translation>Añadir a la bandeja de entrada</translation>
    </message>
    <message>
        <source>Ask Claude about this project...</source>
        <translation>Pregunta a Claude sobre este proyecto...</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Enviar</translation>
    </message>
    <message>
        <source>Inbox</source>
        <translation>Bandeja de entrada</translation>
    </message>
    <message>
        <source>Documents</source>
        <translation>Documentos</translation>
    </message>
    <message>
        <source>Sheets</source>
        <translation>Hojas</translation>
    </message>
    <message>
        <source>Diagrams</source>
        <translation>Diagramas</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notas</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Imágenes</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <extracomment>a section of the project tree: %1 its name (&quot;Inbox&quot;), %2 how many files it holds</extracomment>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Claude CLI not found. Install Claude Code to chat in this project.</source>
        <translation>No se ha encontrado la CLI de Claude. Instala Claude Code para chatear en este proyecto.</translation>
    </message>
    <message>
        <source>Claude error (exit %1): %2</source>
        <translation>Error de Claude (código de salida %1): %2</translation>
    </message>
    <message>
        <source>Claude returned an empty response. Try again.</source>
        <translation>Claude ha devuelto una respuesta vacía. Inténtalo de nuevo.</translation>
    </message>
    <message>
        <source>Claude Code could not be started.</source>
        <translation>No se ha podido iniciar Claude Code.</translation>
    </message>
    <message>
        <source>Claude did not answer in time, so the run was stopped. Try again.</source>
        <translation>Claude no ha respondido a tiempo, así que se ha detenido la ejecución. Inténtalo de nuevo.</translation>
    </message>
    <message>
        <source>&amp;Project</source>
        <translation>&amp;Proyecto</translation>
    </message>
    <message>
        <source>&amp;Rename...</source>
        <translation>&amp;Cambiar nombre...</translation>
    </message>
    <message>
        <source>&amp;Delete...</source>
        <translation>&amp;Eliminar...</translation>
    </message>
    <message>
        <source>Rename Project</source>
        <translation>Cambiar nombre del proyecto</translation>
    </message>
    <message>
        <source>New name:</source>
        <translation>Nuevo nombre:</translation>
    </message>
    <message>
        <source>Delete Project</source>
        <translation>Eliminar proyecto</translation>
    </message>
    <message>
        <source>Delete the project “%1”?</source>
        <translation>¿Eliminar el proyecto «%1»?</translation>
    </message>
    <message>
        <source>Its folder, with every note and capture in it, is moved to the trash.</source>
        <translation>Su carpeta, con todas las notas y capturas que contiene, se mueve a la papelera.</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
</context>
<context>
    <name>ProjectsPart</name>
    <message>
        <source>Projects</source>
        <translation>Proyectos</translation>
    </message>
    <message>
        <source>New Project...</source>
        <translation>Nuevo proyecto...</translation>
    </message>
    <message>
        <source>New Project</source>
        <translation>Nuevo proyecto</translation>
    </message>
    <message>
        <source>Project name:</source>
        <translation>Nombre del proyecto:</translation>
    </message>
    <message>
        <source>(untitled)</source>
        <translation>(sin título)</translation>
    </message>
</context>
<context>
    <name>ScreenPicker</name>
    <message>
        <source>Screen Sharing</source>
        <translation>Compartir pantalla</translation>
    </message>
    <message>
        <source>Share your screen?</source>
        <translation>¿Compartir tu pantalla?</translation>
    </message>
    <message>
        <source>The page asks to see what is on your screen.</source>
        <translation>La página solicita ver lo que aparece en tu pantalla.</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Compartir</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Pantalla</translation>
    </message>
    <message>
        <source>%1
%2 × %3 at %4, %5</source>
        <translation>%1
%2 × %3 en la posición %4, %5</translation>
    </message>
    <message>
        <source>No display found</source>
        <translation>No se ha encontrado ninguna pantalla</translation>
    </message>
</context>
<context>
    <name>SettingsDialog</name>
    <message>
        <source>Settings</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Cuenta</translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation>Perfiles</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Visualización</translation>
    </message>
    <message>
        <source>Time Tracking</source>
        <translation>Seguimiento del tiempo</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Log in to sync your profiles, apps, and settings across devices.</source>
        <translation>Inicia sesión para sincronizar tus perfiles, aplicaciones y ajustes en todos tus dispositivos.</translation>
    </message>
    <message>
        <source>Log in / Register</source>
        <translation>Iniciar sesión / Registrarse</translation>
    </message>
    <message>
        <source>Log Out</source>
        <translation>Cerrar sesión</translation>
    </message>
    <message>
        <source>Are you sure you want to log out?</source>
        <translation>¿Seguro que quieres cerrar sesión?</translation>
    </message>
    <message>
        <source>Browser Profiles</source>
        <translation>Perfiles del navegador</translation>
    </message>
    <message>
        <source>+ Create Profile</source>
        <translation>+ Crear perfil</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Delete Profile</source>
        <translation>Eliminar perfil</translation>
    </message>
    <message>
        <source>Delete profile &quot;%1&quot;?

This will remove all tabs and apps for this profile.</source>
        <translation>¿Eliminar el perfil «%1»?

Se eliminarán todas las pestañas y aplicaciones de este perfil.</translation>
    </message>
    <message>
        <source>Display Settings</source>
        <translation>Ajustes de visualización</translation>
    </message>
    <message>
        <source>Dark mode</source>
        <translation>Modo oscuro</translation>
    </message>
    <message>
        <source>Show bookmark bar</source>
        <translation>Mostrar barra de marcadores</translation>
    </message>
    <message>
        <source>Shatter transition effect</source>
        <translation>Efecto de transición «cristal roto»</translation>
    </message>
    <message>
        <source>Colored profile outline</source>
        <translation>Contorno de color del perfil</translation>
    </message>
    <message>
        <source>Show Tidewrangler in sidebar</source>
        <translation>Mostrar Tidewrangler en la barra lateral</translation>
    </message>
    <message>
        <source>Menu size</source>
        <translation>Tamaño del menú</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>Pequeño</translation>
    </message>
    <message>
        <source>Large</source>
        <translation>Grande</translation>
    </message>
    <message>
        <source>New tab page URL</source>
        <translation>URL de la página Nueva pestaña</translation>
    </message>
    <message>
        <source>Time Tracking Settings</source>
        <translation>Ajustes de seguimiento del tiempo</translation>
    </message>
    <message>
        <source>Track time spent in apps</source>
        <translation>Registrar el tiempo dedicado a las aplicaciones</translation>
    </message>
    <message>
        <source>When enabled, Tessaravine records which apps, tabs, and games you use and for how long.</source>
        <translation>Si está activado, Tessaravine registra qué aplicaciones, pestañas y juegos usas y durante cuánto tiempo.</translation>
    </message>
    <message>
        <source>Mark as idle after</source>
        <translation>Marcar como inactivo tras</translation>
    </message>
    <message>
        <source> minutes of inactivity</source>
        <translation> minutos de inactividad</translation>
    </message>
    <message>
        <source>Don&apos;t idle while media is playing</source>
        <translation>No marcar como inactivo mientras se reproduce contenido multimedia</translation>
    </message>
    <message>
        <source>Keeps tracking active when a video or audio is playing (e.g. YouTube, Spotify).</source>
        <translation>Mantiene activo el seguimiento mientras se reproduce un vídeo o un audio (p. ej., YouTube o Spotify).</translation>
    </message>
</context>
<context>
    <name>Tessaravine</name>
    <message>
        <source>Unnamed group</source>
        <translation>Grupo sin nombre</translation>
    </message>
    <message>
        <source>Time Tracking</source>
        <translation>Seguimiento del tiempo</translation>
    </message>
    <message>
        <source>Projects</source>
        <translation>Proyectos</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Pinned to: %1</source>
        <extracomment>%1 is the web address the app is pinned to</extracomment>
        <translation>Fijado en: %1</translation>
    </message>
    <message>
        <source>Add as App</source>
        <translation>Añadir como aplicación</translation>
    </message>
    <message>
        <source>App name:</source>
        <translation>Nombre de la aplicación:</translation>
    </message>
    <message>
        <source>Add to new group</source>
        <translation>Añadir a un grupo nuevo</translation>
    </message>
    <message>
        <source>Add to existing group</source>
        <translation>Añadir a un grupo existente</translation>
    </message>
    <message>
        <source>Remove from group</source>
        <translation>Quitar del grupo</translation>
    </message>
    <message>
        <source>Tessaravine</source>
        <translation>Tessaravine</translation>
    </message>
    <message>
        <source>Welcome to Tessaravine</source>
        <translation>Te damos la bienvenida a Tessaravine</translation>
    </message>
    <message>
        <source>Gather your web apps by profile. Each profile keeps its own sign-ins.</source>
        <translation>Reúne tus aplicaciones web por perfil. Cada perfil mantiene sus propios inicios de sesión.</translation>
    </message>
    <message>
        <source>Create Profile</source>
        <translation>Crear perfil</translation>
    </message>
    <message>
        <source>Log in / Register</source>
        <translation>Iniciar sesión / Registrarse</translation>
    </message>
    <message>
        <source>Log out</source>
        <translation>Cerrar sesión</translation>
    </message>
    <message>
        <source>&amp;Tessaravine</source>
        <translation>&amp;Tessaravine</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>Ajustes…</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Show Tessaravine</source>
        <translation>Mostrar Tessaravine</translation>
    </message>
    <message>
        <source>Logged in as %1</source>
        <translation>Sesión iniciada como %1</translation>
    </message>
    <message>
        <source>New Tab</source>
        <translation>Nueva pestaña</translation>
    </message>
    <message>
        <source>Show Tour</source>
        <translation>Mostrar recorrido</translation>
    </message>
    <message>
        <source>The tour walks through a profile&apos;s window. Create a profile first, then choose Show Tour again.</source>
        <translation>El recorrido muestra la ventana de un perfil. Cree primero un perfil y vuelva a elegir «Mostrar recorrido».</translation>
    </message>
</context>
<context>
    <name>TimePart</name>
    <message>
        <source>Time Tracking</source>
        <translation>Seguimiento del tiempo</translation>
    </message>
    <message>
        <source>There is no project to record time for. Create one with “+ New Project” in the Time Tracking panel, then press record again.</source>
        <translation>No hay ningún proyecto para el que registrar tiempo. Cree uno con «+ Nuevo proyecto» en el panel de seguimiento del tiempo y vuelva a pulsar grabar.</translation>
    </message>
    <message>
        <source>Export Complete</source>
        <translation>Exportación completada</translation>
    </message>
    <message>
        <source>Time data exported to:
%1</source>
        <translation>Datos de tiempo exportados a:
%1</translation>
    </message>
    <message>
        <source>Export Failed</source>
        <translation>Error en la exportación</translation>
    </message>
    <message>
        <source>Could not export time data. Make sure you&apos;re logged in and have an internet connection.</source>
        <translation>No se han podido exportar los datos de tiempo. Asegúrate de haber iniciado sesión y de tener conexión a Internet.</translation>
    </message>
    <message>
        <source>Time Check-In</source>
        <translation>Comprobación del tiempo</translation>
    </message>
    <message>
        <source>Are you still working on &quot;%1&quot;?</source>
        <translation>¿Sigues trabajando en «%1»?</translation>
    </message>
    <message>
        <source>Click Yes to continue tracking, or No to stop the timer.
Auto-stops in %1 seconds if no response.</source>
        <translation>Haz clic en Sí para continuar el seguimiento o en No para detener el temporizador.
Se detendrá automáticamente en %1 segundos si no respondes.</translation>
    </message>
</context>
<context>
    <name>TimeTrackingDialog</name>
    <message>
        <source>Time Project</source>
        <translation>Proyecto de tiempo</translation>
    </message>
    <message>
        <source>Create Time Project</source>
        <translation>Crear proyecto de tiempo</translation>
    </message>
    <message>
        <source>Project name</source>
        <translation>Nombre del proyecto</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nombre:</translation>
    </message>
    <message>
        <source>Optional description</source>
        <translation>Descripción opcional</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Descripción:</translation>
    </message>
    <message>
        <source>Global</source>
        <translation>Global</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Perfil</translation>
    </message>
    <message>
        <source>App</source>
        <translation>Aplicación</translation>
    </message>
    <message>
        <source>Scope:</source>
        <translation>Ámbito:</translation>
    </message>
    <message>
        <source>Profile:</source>
        <translation>Perfil:</translation>
    </message>
    <message>
        <source>App:</source>
        <translation>Aplicación:</translation>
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
        <translation>Comprobación:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Edit Time Tracking Project</source>
        <translation>Editar proyecto de seguimiento del tiempo</translation>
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
        <translation>Perfil</translation>
    </message>
    <message>
        <source>App</source>
        <translation>Aplicación</translation>
    </message>
    <message>
        <source>Time Tracking</source>
        <translation>Seguimiento del tiempo</translation>
    </message>
    <message>
        <source>Manage projects</source>
        <translation>Gestionar proyectos</translation>
    </message>
    <message>
        <source>Projects</source>
        <translation>Proyectos</translation>
    </message>
    <message>
        <source>Usage</source>
        <translation>Uso</translation>
    </message>
    <message>
        <source>+ New Project</source>
        <translation>+ Nuevo proyecto</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Hoy</translation>
    </message>
    <message>
        <source>View History</source>
        <translation>Ver historial</translation>
    </message>
    <message>
        <source>Export Data</source>
        <translation>Exportar datos</translation>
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
        <translation>Todavía no hay proyectos.
Haz clic en «+ Nuevo proyecto» para empezar el seguimiento.</translation>
    </message>
    <message>
        <source>Add manual time</source>
        <translation>Añadir tiempo manualmente</translation>
    </message>
    <message>
        <source>Edit project</source>
        <translation>Editar proyecto</translation>
    </message>
    <message>
        <source>Hide from panel</source>
        <translation>Ocultar del panel</translation>
    </message>
    <message>
        <source>Hide history</source>
        <translation>Ocultar historial</translation>
    </message>
    <message>
        <source>Show history</source>
        <translation>Mostrar historial</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Iniciar</translation>
    </message>
    <message>
        <source>now</source>
        <translation>ahora</translation>
    </message>
    <message>
        <source>No time entries yet</source>
        <translation>Todavía no hay registros de tiempo</translation>
    </message>
    <message>
        <source>This Week</source>
        <translation>Esta semana</translation>
    </message>
    <message>
        <source>Earlier (view history)</source>
        <translation>Anteriores (ver historial)</translation>
    </message>
    <message>
        <source>No usage data for %1.</source>
        <extracomment>%1 is &quot;today&quot; or a date such as &quot;Mar 14&quot;</extracomment>
        <translation>No hay datos de uso de %1.</translation>
    </message>
    <message>
        <source>today</source>
        <translation>hoy</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Desconocido</translation>
    </message>
    <message>
        <source> active</source>
        <translation> de actividad</translation>
    </message>
</context>
<context>
    <name>VantrelReporter</name>
    <message>
        <source>%1 limit reached</source>
        <extracomment>a desktop notification: %1 is the name of the usage limit</extracomment>
        <translation>Límite de %1 alcanzado</translation>
    </message>
    <message>
        <source>%1 approaching limit (%2%)</source>
        <extracomment>a desktop notification: %1 is the name of the usage limit, %2 the percentage of it used so far (followed by a percent sign)</extracomment>
        <translation>Límite de %1 casi alcanzado (%2 %)</translation>
    </message>
</context>
<context>
    <name>VaultEntryDetails</name>
    <message>
        <source>‹ Back</source>
        <translation>‹ Atrás</translation>
    </message>
    <message>
        <source>Fill on this page</source>
        <translation>Rellenar en esta página</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Copiado</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Contraseña</translation>
    </message>
    <message>
        <source>Reveal</source>
        <translation>Mostrar</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Ocultar</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notas</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Grupo</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Nombre de usuario</translation>
    </message>
    <message>
        <source>Last modified</source>
        <translation>Última modificación</translation>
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
        <translation>No se ha encontrado la CLI de LastPass.</translation>
    </message>
    <message>
        <source>Your LastPass session has expired.

Would you like to log in again?</source>
        <translation>Tu sesión de LastPass ha caducado.

¿Quieres volver a iniciar sesión?</translation>
    </message>
    <message>
        <source>Navigate to a website first to fill passwords.</source>
        <translation>Abre primero un sitio web para rellenar contraseñas.</translation>
    </message>
    <message>
        <source>Syncing with LastPass...</source>
        <translation>Sincronizando con LastPass...</translation>
    </message>
    <message>
        <source>Could not retrieve credentials.</source>
        <translation>No se han podido obtener las credenciales.</translation>
    </message>
    <message>
        <source>Bitwarden</source>
        <translation>Bitwarden</translation>
    </message>
    <message>
        <source>Bitwarden CLI not found.</source>
        <translation>No se ha encontrado la CLI de Bitwarden.</translation>
    </message>
    <message>
        <source>Your Bitwarden vault is locked.

Would you like to unlock it now?</source>
        <translation>Tu caja fuerte de Bitwarden está bloqueada.

¿Quieres desbloquearla ahora?</translation>
    </message>
    <message>
        <source>No active browser to fill credentials.</source>
        <translation>No hay ningún navegador activo en el que rellenar las credenciales.</translation>
    </message>
    <message>
        <source>Navigate to a login page first.</source>
        <translation>Abre primero una página de inicio de sesión.</translation>
    </message>
    <message>
        <source>Syncing with Bitwarden...</source>
        <translation>Sincronizando con Bitwarden...</translation>
    </message>
    <message>
        <source>Searching for passwords...</source>
        <translation>Buscando contraseñas...</translation>
    </message>
    <message>
        <source>No saved passwords found for %1</source>
        <translation>No se han encontrado contraseñas guardadas para %1</translation>
    </message>
</context>
<context>
    <name>VaultPopup</name>
    <message>
        <source>Refresh Vault</source>
        <translation>Actualizar caja fuerte</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Search vault…</source>
        <translation>Buscar en la caja fuerte…</translation>
    </message>
    <message>
        <source>(no username)</source>
        <translation>(sin nombre de usuario)</translation>
    </message>
    <message>
        <source>Show details</source>
        <translation>Mostrar detalles</translation>
    </message>
    <message>
        <source>No matches</source>
        <translation>Sin coincidencias</translation>
    </message>
    <message>
        <source>Sync failed: saved vault</source>
        <translation>Error de sincronización: caja fuerte guardada</translation>
    </message>
    <message>
        <source>Could not read vault</source>
        <translation>No se pudo leer la caja fuerte</translation>
    </message>
    <message>
        <source>Syncing...</source>
        <translation>Sincronizando...</translation>
    </message>
</context>
</TS>
