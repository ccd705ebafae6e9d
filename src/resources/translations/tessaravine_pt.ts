<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt" sourcelanguage="en">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About Tessaravine</source>
        <translation>Sobre o Tessaravine</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Versão %1</translation>
    </message>
    <message>
        <source>Multi-profile browser</source>
        <translation>Navegador com vários perfis</translation>
    </message>
    <message>
        <source>© Ostrevane. All rights reserved.</source>
        <translation>© Ostrevane. Todos os direitos reservados.</translation>
    </message>
    <message>
        <source>Terms &amp;&amp; Conditions</source>
        <translation>Termos &amp;&amp; Condições</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>Política de Privacidade</translation>
    </message>
</context>
<context>
    <name>AccountManager</name>
    <message>
        <source>Could not send verification code. Check your connection.</source>
        <translation>Não foi possível enviar o código de verificação. Verifique sua conexão.</translation>
    </message>
    <message>
        <source>Verification failed. Check your connection.</source>
        <translation>Falha na verificação. Verifique sua conexão.</translation>
    </message>
    <message>
        <source>Please wait before requesting another code.</source>
        <translation>Aguarde antes de solicitar outro código.</translation>
    </message>
    <message>
        <source>Code expired. Please request a new one.</source>
        <extracomment>Must hold the login dialog&apos;s word for &quot;expired&quot; (context LoginDialog), which sends the person back to ask for a new code.</extracomment>
        <translation>Código expirado. Solicite um novo.</translation>
    </message>
    <message>
        <source>Incorrect code. Please try again.</source>
        <translation>Código incorreto. Tente novamente.</translation>
    </message>
</context>
<context>
    <name>AccountPart</name>
    <message>
        <source>Login Failed</source>
        <translation>Falha no login</translation>
    </message>
    <message>
        <source>Logging out...</source>
        <translation>Saindo...</translation>
    </message>
    <message>
        <source>No system keyring is running: you will need to sign in again after a restart</source>
        <translation>Nenhum chaveiro do sistema está em execução: você precisará fazer login novamente após reiniciar</translation>
    </message>
</context>
<context>
    <name>AddAppDialog</name>
    <message>
        <source>GOOGLE APPS</source>
        <translation>APPS DO GOOGLE</translation>
    </message>
    <message>
        <source>MICROSOFT APPS</source>
        <translation>APPS DA MICROSOFT</translation>
    </message>
    <message>
        <source>YAHOO APPS</source>
        <translation>APPS DO YAHOO</translation>
    </message>
    <message>
        <source>APPLE APPS</source>
        <translation>APPS DA APPLE</translation>
    </message>
    <message>
        <source>POPULAR APPS</source>
        <translation>APPS POPULARES</translation>
    </message>
    <message>
        <source>Add App</source>
        <translation>Adicionar app</translation>
    </message>
    <message>
        <source>Search apps...</source>
        <translation>Pesquisar apps...</translation>
    </message>
    <message>
        <source>YOUR APPS</source>
        <translation>SEUS APPS</translation>
    </message>
    <message>
        <source>ADD CUSTOM APP</source>
        <translation>ADICIONAR APP PERSONALIZADO</translation>
    </message>
    <message>
        <source>App name</source>
        <translation>Nome do app</translation>
    </message>
    <message>
        <source>https://...</source>
        <translation>https://...</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Adicionar</translation>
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
        <translation>Adicionar tempo</translation>
    </message>
    <message>
        <source>Add time to &quot;%1&quot;</source>
        <extracomment>%1 is the time-tracking project&apos;s name</extracomment>
        <translation>Adicionar tempo a &quot;%1&quot;</translation>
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
        <translation>Observação opcional</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Adicionar</translation>
    </message>
</context>
<context>
    <name>AssistantPanel</name>
    <message>
        <source>Email Assistant</source>
        <translation>Assistente de e-mail</translation>
    </message>
    <message>
        <source>Collapse panel</source>
        <translation>Recolher painel</translation>
    </message>
    <message>
        <source>Connect Gmail</source>
        <translation>Conectar Gmail</translation>
    </message>
    <message>
        <source>Check Email</source>
        <translation>Verificar e-mail</translation>
    </message>
    <message>
        <source>Checking...</source>
        <translation>Verificando...</translation>
    </message>
    <message>
        <source>Analyzing your inbox...</source>
        <translation>Analisando sua caixa de entrada...</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Desconectar</translation>
    </message>
    <message>
        <source>No accounts connected</source>
        <translation>Nenhuma conta conectada</translation>
    </message>
    <message>
        <source>No digest available</source>
        <translation>Nenhum resumo disponível</translation>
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
            <numerusform>%n aguarda resposta</numerusform>
            <numerusform>%n aguardam resposta</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>AssistantPart</name>
    <message>
        <source>Connect Email Account</source>
        <translation>Conectar conta de e-mail</translation>
    </message>
</context>
<context>
    <name>BitwardenLoginDialog</name>
    <message>
        <source>🔒  Your credentials are sent directly to Bitwarden servers using the official Bitwarden CLI. Tessaravine does not store or have access to your master password.</source>
        <translation>🔒  Suas credenciais são enviadas diretamente aos servidores do Bitwarden pela CLI oficial do Bitwarden. O Tessaravine não armazena nem tem acesso à sua senha mestra.</translation>
    </message>
    <message>
        <source>Bitwarden Setup</source>
        <translation>Configuração do Bitwarden</translation>
    </message>
    <message>
        <source>Bitwarden CLI not found</source>
        <translation>CLI do Bitwarden não encontrada</translation>
    </message>
    <message>
        <source>The Bitwarden CLI could not be found.

Please install it using:
  npm install -g @bitwarden/cli

Or download from:
  %1</source>
        <translation>Não foi possível encontrar a CLI do Bitwarden.

Instale-a com:
  npm install -g @bitwarden/cli

Ou baixe em:
  %1</translation>
    </message>
    <message>
        <source>Bitwarden</source>
        <translation>Bitwarden</translation>
    </message>
    <message>
        <source>Email Address</source>
        <translation>Endereço de e-mail</translation>
    </message>
    <message>
        <source>you@example.com</source>
        <translation>voce@exemplo.com</translation>
    </message>
    <message>
        <source>Master Password</source>
        <translation>Senha mestra</translation>
    </message>
    <message>
        <source>Log In</source>
        <translation>Fazer login</translation>
    </message>
    <message>
        <source>Enter your master password to unlock:</source>
        <translation>Digite sua senha mestra para desbloquear:</translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation>Desbloquear</translation>
    </message>
    <message>
        <source>✓ Vault is unlocked</source>
        <translation>✓ O cofre está desbloqueado</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Concluído</translation>
    </message>
    <message>
        <source>Checking vault status...</source>
        <translation>Verificando o status do cofre...</translation>
    </message>
    <message>
        <source>Please enter email and password</source>
        <translation>Digite o e-mail e a senha</translation>
    </message>
    <message>
        <source>Logging in...</source>
        <translation>Fazendo login...</translation>
    </message>
    <message>
        <source>Authenticating...</source>
        <translation>Autenticando...</translation>
    </message>
    <message>
        <source>Please enter your master password</source>
        <translation>Digite sua senha mestra</translation>
    </message>
    <message>
        <source>Unlocking...</source>
        <translation>Desbloqueando...</translation>
    </message>
    <message>
        <source>Unlocking vault...</source>
        <translation>Desbloqueando o cofre...</translation>
    </message>
    <message>
        <source>Login Successful!</source>
        <translation>Login concluído!</translation>
    </message>
    <message>
        <source>Your Bitwarden account is now connected.

Click the password button in the toolbar to fill credentials.</source>
        <translation>Sua conta do Bitwarden agora está conectada.

Clique no botão de senhas na barra de ferramentas para preencher as credenciais.</translation>
    </message>
    <message>
        <source>Vault Unlocked!</source>
        <translation>Cofre desbloqueado!</translation>
    </message>
    <message>
        <source>Your Bitwarden vault is now accessible.</source>
        <translation>Seu cofre do Bitwarden agora está acessível.</translation>
    </message>
    <message>
        <source>Two-factor authentication required</source>
        <translation>Autenticação de dois fatores necessária</translation>
    </message>
    <message>
        <source>Two-Factor Authentication</source>
        <translation>Autenticação de dois fatores</translation>
    </message>
    <message>
        <source>Enter your two-factor authentication code:</source>
        <translation>Digite seu código de autenticação de dois fatores:</translation>
    </message>
    <message>
        <source>Verify</source>
        <translation>Verificar</translation>
    </message>
    <message>
        <source>Device Verification</source>
        <translation>Verificação do dispositivo</translation>
    </message>
    <message>
        <source>Bitwarden sent a verification code to your email.
Check your email in Tessaravine and enter the code below:</source>
        <translation>O Bitwarden enviou um código de verificação para seu e-mail.
Verifique seu e-mail no Tessaravine e digite o código abaixo:</translation>
    </message>
    <message>
        <source>Enter verification code</source>
        <translation>Digite o código de verificação</translation>
    </message>
    <message>
        <source>Device verification cancelled</source>
        <translation>Verificação do dispositivo cancelada</translation>
    </message>
</context>
<context>
    <name>BookmarkBar</name>
    <message>
        <source>Sync from Chrome (%1)
Edit profile to change Chrome account</source>
        <extracomment>%1 is the name of the linked Chrome profile folder, such as &quot;Default&quot;</extracomment>
        <translation>Sincronizado do Chrome (%1)
Edite o perfil para mudar a conta do Chrome</translation>
    </message>
    <message>
        <source>Tab Groups</source>
        <translation>Grupos de guias</translation>
    </message>
    <message>
        <source>Create New Tab Group</source>
        <translation>Criar novo grupo de guias</translation>
    </message>
    <message>
        <source>Unnamed group</source>
        <translation>Grupo sem nome</translation>
    </message>
    <message>
        <source>(empty)</source>
        <translation>(vazio)</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Open in New Tab</source>
        <translation>Abrir em nova guia</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Excluir</translation>
    </message>
    <message>
        <source>Sync from Chrome</source>
        <translation>Sincronizar do Chrome</translation>
    </message>
    <message>
        <source>Replace this profile&apos;s bookmarks with those of Chrome profile %1?</source>
        <translation>Substituir os favoritos deste perfil pelos do perfil %1 do Chrome?</translation>
    </message>
    <message numerus="yes">
        <source>%n more bookmarks</source>
        <translation>
            <numerusform>mais %n favorito</numerusform>
            <numerusform>mais %n favoritos</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>BookmarkDialog</name>
    <message>
        <source>Add Bookmark</source>
        <translation>Adicionar favorito</translation>
    </message>
    <message>
        <source>Edit Folder</source>
        <translation>Editar pasta</translation>
    </message>
    <message>
        <source>Edit Bookmark</source>
        <translation>Editar favorito</translation>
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
        <translation>Pasta:</translation>
    </message>
    <message>
        <source>Bookmark Bar</source>
        <translation>Barra de favoritos</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Adicionar</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salvar</translation>
    </message>
    <message>
        <source>Select &quot;%1&quot;</source>
        <translation>Selecionar &quot;%1&quot;</translation>
    </message>
</context>
<context>
    <name>BridgePart</name>
    <message>
        <source>Tidewrangler is still reading its settings. Try again in a moment.</source>
        <translation>O Tidewrangler ainda está lendo suas configurações. Tente novamente em instantes.</translation>
    </message>
    <message>
        <source>Tidewrangler is not set up yet: a session runs through your relay. Enter the relay&apos;s WebSocket URL under Settings, press Save, then start the session again.</source>
        <translation>O Tidewrangler ainda não está configurado: uma sessão passa pelo seu relay. Digite a URL WebSocket do relay em “Settings”, clique em “Save” e inicie a sessão novamente.</translation>
    </message>
    <message>
        <source>Choose folder Android can browse / start sessions inside</source>
        <translation>Escolha a pasta que o Android pode explorar e na qual pode iniciar sessões</translation>
    </message>
    <message>
        <source>Select Project Directory</source>
        <translation>Selecionar pasta do projeto</translation>
    </message>
    <message>
        <source>Rename Session</source>
        <translation>Renomear sessão</translation>
    </message>
    <message>
        <source>Session name:</source>
        <translation>Nome da sessão:</translation>
    </message>
    <message>
        <source>Quit Tessaravine</source>
        <translation>Sair do Tessaravine</translation>
    </message>
    <message>
        <source>Agent sessions are still running. Quit and stop them?</source>
        <translation>Ainda há sessões de agente em execução. Sair e interrompê-las?</translation>
    </message>
</context>
<context>
    <name>BrowserWidget</name>
    <message>
        <source>Fill with LastPass</source>
        <translation>Preencher com LastPass</translation>
    </message>
    <message>
        <source>Fill with Bitwarden</source>
        <translation>Preencher com Bitwarden</translation>
    </message>
    <message>
        <source>Allow %1 to use your microphone?</source>
        <translation>Permitir que %1 use seu microfone?</translation>
    </message>
    <message>
        <source>Allow %1 to use your camera?</source>
        <translation>Permitir que %1 use sua câmera?</translation>
    </message>
    <message>
        <source>Allow %1 to use your camera and microphone?</source>
        <translation>Permitir que %1 use sua câmera e seu microfone?</translation>
    </message>
    <message>
        <source>Allow %1 to show notifications?</source>
        <translation>Permitir que %1 mostre notificações?</translation>
    </message>
    <message>
        <source>Allow %1 to know your location?</source>
        <translation>Permitir que %1 saiba sua localização?</translation>
    </message>
    <message>
        <source>Permission Request</source>
        <translation>Solicitação de permissão</translation>
    </message>
</context>
<context>
    <name>CalendarService</name>
    <message>
        <source>Failed to get calendar token for %1</source>
        <translation>Falha ao obter o token da agenda para %1</translation>
    </message>
    <message>
        <source>Empty access token for %1</source>
        <translation>Token de acesso vazio para %1</translation>
    </message>
    <message>
        <source>Calendar access denied for %1 — reconnect the account.</source>
        <translation>Acesso à agenda negado para %1. Reconecte a conta.</translation>
    </message>
    <message>
        <source>Failed to fetch calendar for %1</source>
        <translation>Falha ao buscar a agenda de %1</translation>
    </message>
    <message>
        <source>Failed to get token for %1: %2</source>
        <translation>Falha ao obter o token para %1: %2</translation>
    </message>
    <message>
        <source>Calendar event creation failed (HTTP %1) for %2: %3</source>
        <translation>Falha ao criar o evento na agenda (HTTP %1) para %2: %3</translation>
    </message>
    <message>
        <source>Calendar write access denied for %1 — the account may need to be reconnected to grant calendar write permission.</source>
        <translation>Acesso de gravação à agenda negado para %1. Talvez seja necessário reconectar a conta para conceder permissão de gravação na agenda.</translation>
    </message>
    <message>
        <source>Update failed: empty event id</source>
        <translation>Falha na atualização: ID do evento vazio</translation>
    </message>
    <message>
        <source>Token error: </source>
        <translation>Erro de token: </translation>
    </message>
    <message>
        <source>Empty access token</source>
        <translation>Token de acesso vazio</translation>
    </message>
    <message>
        <source>Update failed: </source>
        <translation>Falha na atualização: </translation>
    </message>
    <message>
        <source>Delete failed: empty event id</source>
        <translation>Falha na exclusão: ID do evento vazio</translation>
    </message>
    <message>
        <source>Delete failed: </source>
        <translation>Falha na exclusão: </translation>
    </message>
</context>
<context>
    <name>ChatPart</name>
    <message>
        <source>no invitees</source>
        <translation>nenhum convidado</translation>
    </message>
    <message>
        <source>invitees: %1</source>
        <translation>convidados: %1</translation>
    </message>
    <message>
        <source>%1 (not among the upcoming events)</source>
        <translation>%1 (fora dos próximos eventos)</translation>
    </message>
    <message>
        <source>&quot;%1&quot;, %2, %3</source>
        <translation>&quot;%1&quot;, %2, %3</translation>
    </message>
    <message>
        <source>Move to the trash: &quot;%1&quot; from %2 (%3)</source>
        <translation>Mover para a lixeira: &quot;%1&quot; de %2 (%3)</translation>
    </message>
    <message>
        <source>Add the contact %1 &lt;%2&gt; (%3)</source>
        <translation>Adicionar o contato %1 &lt;%2&gt; (%3)</translation>
    </message>
    <message>
        <source>Create the event &quot;%1&quot;, %2, %3 (%4)</source>
        <translation>Criar o evento &quot;%1&quot;, %2, %3 (%4)</translation>
    </message>
    <message>
        <source>title &quot;%1&quot;</source>
        <translation>título &quot;%1&quot;</translation>
    </message>
    <message>
        <source>time %1</source>
        <translation>horário %1</translation>
    </message>
    <message>
        <source>Change the event %1 to %2 (%3)</source>
        <translation>Alterar o evento %1: %2 (%3)</translation>
    </message>
    <message>
        <source>nothing new</source>
        <translation>nada de novo</translation>
    </message>
    <message>
        <source>Delete the event %1 (%2)</source>
        <translation>Excluir o evento %1 (%2)</translation>
    </message>
    <message>
        <source>Allow these actions?</source>
        <translation>Permitir estas ações?</translation>
    </message>
    <message>
        <source>Allow</source>
        <translation>Permitir</translation>
    </message>
    <message>
        <source>Don&apos;t Allow</source>
        <translation>Não permitir</translation>
    </message>
</context>
<context>
    <name>ContactsService</name>
    <message>
        <source>No access token available</source>
        <translation>Nenhum token de acesso disponível</translation>
    </message>
    <message>
        <source>Failed to create contact (HTTP %1): %2</source>
        <translation>Falha ao criar o contato (HTTP %1): %2</translation>
    </message>
</context>
<context>
    <name>EditTabGroupDialog</name>
    <message>
        <source>Edit Tab Group</source>
        <translation>Editar grupo de guias</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nome:</translation>
    </message>
    <message>
        <source>Group name</source>
        <translation>Nome do grupo</translation>
    </message>
    <message>
        <source>Color:</source>
        <translation>Cor:</translation>
    </message>
    <message>
        <source>Tabs:</source>
        <translation>Guias:</translation>
    </message>
    <message>
        <source>+ Add Tab</source>
        <translation>+ Adicionar guia</translation>
    </message>
    <message>
        <source>Delete Group</source>
        <translation>Excluir grupo</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salvar</translation>
    </message>
    <message>
        <source>Add Tab</source>
        <translation>Adicionar guia</translation>
    </message>
    <message>
        <source>Name (optional):</source>
        <translation>Nome (opcional):</translation>
    </message>
    <message>
        <source>Tab name</source>
        <translation>Nome da guia</translation>
    </message>
    <message>
        <source>URL:</source>
        <translation>URL:</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Adicionar</translation>
    </message>
    <message>
        <source>Delete Tab Group</source>
        <translation>Excluir grupo de guias</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this group?
All tabs in the group will be closed.</source>
        <translation>Tem certeza de que deseja excluir este grupo?
Todas as guias do grupo serão fechadas.</translation>
    </message>
    <message>
        <source>Enter a web address, such as example.org.</source>
        <translation>Digite um endereço da web, como example.org.</translation>
    </message>
</context>
<context>
    <name>EngineView</name>
    <message>
        <source>Open Link in New Tab</source>
        <translation>Abrir link em nova guia</translation>
    </message>
</context>
<context>
    <name>ExtensionsDialog</name>
    <message>
        <source>Password Vaults</source>
        <translation>Cofres de senhas</translation>
    </message>
    <message>
        <source>Connect to your password manager to auto-fill credentials</source>
        <translation>Conecte-se ao seu gerenciador de senhas para preencher credenciais automaticamente</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fechar</translation>
    </message>
    <message>
        <source>Password Managers</source>
        <translation>Gerenciadores de senhas</translation>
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
        <translation>Fazer login</translation>
    </message>
    <message>
        <source>No extensions installed for this profile.

Click &apos;Browse Web Store&apos; to find extensions.</source>
        <translation>Nenhuma extensão instalada neste perfil.

Clique em &quot;Explorar Web Store&quot; para encontrar extensões.</translation>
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
        <translation>Remover</translation>
    </message>
    <message>
        <source>Open Vault / Sign In</source>
        <translation>Abrir cofre / Fazer login</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Sobre</translation>
    </message>
    <message>
        <source>Extension ID: %1

Note: Extensions in Tessaravine are experimental.
Some features may not work as expected.</source>
        <translation>ID da extensão: %1

Observação: as extensões no Tessaravine são experimentais.
Alguns recursos podem não funcionar como esperado.</translation>
    </message>
    <message>
        <source>

Use &apos;Open Vault&apos; to sign in or access settings.</source>
        <translation>

Use &quot;Abrir cofre&quot; para fazer login ou acessar as configurações.</translation>
    </message>
    <message>
        <source>Remove Extension</source>
        <translation>Remover extensão</translation>
    </message>
    <message>
        <source>Are you sure you want to remove this extension?</source>
        <translation>Tem certeza de que deseja remover esta extensão?</translation>
    </message>
    <message>
        <source>Browse Web Store</source>
        <translation>Explorar Web Store</translation>
    </message>
    <message>
        <source>Find extensions in Chrome Web Store</source>
        <translation>Encontrar extensões na Chrome Web Store</translation>
    </message>
</context>
<context>
    <name>ExtensionsPart</name>
    <message>
        <source>Invalid URL</source>
        <translation>URL inválido</translation>
    </message>
    <message>
        <source>Could not extract extension ID from URL.

Please navigate to an extension&apos;s detail page.</source>
        <translation>Não foi possível extrair o ID da extensão do URL.

Abra a página de detalhes de uma extensão.</translation>
    </message>
    <message>
        <source>Extensions Not Supported</source>
        <translation>Extensões não compatíveis</translation>
    </message>
    <message>
        <source>Extensions cannot be installed in this version of Tessaravine: its web engine does not load them.</source>
        <translation>Não é possível instalar extensões nesta versão do Tessaravine: o mecanismo da Web não as carrega.</translation>
    </message>
</context>
<context>
    <name>FindBar</name>
    <message>
        <source>Find in page</source>
        <translation>Localizar na página</translation>
    </message>
    <message>
        <source>↑</source>
        <translation>↑</translation>
    </message>
    <message>
        <source>Previous match</source>
        <translation>Resultado anterior</translation>
    </message>
    <message>
        <source>↓</source>
        <translation>↓</translation>
    </message>
    <message>
        <source>Next match</source>
        <translation>Próximo resultado</translation>
    </message>
    <message>
        <source>✕</source>
        <translation>✕</translation>
    </message>
    <message>
        <source>Close find bar</source>
        <translation>Fechar barra de localização</translation>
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
        <translation>Grupo de guias</translation>
    </message>
</context>
<context>
    <name>GamePart</name>
    <message>
        <source>Back (Esc)</source>
        <translation>Voltar (Esc)</translation>
    </message>
</context>
<context>
    <name>GroupsPart</name>
    <message>
        <source>Create New Tab Group</source>
        <translation>Criar novo grupo de guias</translation>
    </message>
    <message>
        <source>Unnamed group</source>
        <translation>Grupo sem nome</translation>
    </message>
</context>
<context>
    <name>LastPassLoginDialog</name>
    <message>
        <source>LastPass Setup</source>
        <translation>Configuração do LastPass</translation>
    </message>
    <message>
        <source>LastPass CLI not found</source>
        <translation>CLI do LastPass não encontrada</translation>
    </message>
    <message>
        <source>The LastPass CLI could not be found.

Please install it using:
  sudo apt install lastpass-cli

Or download from:
  %1</source>
        <translation>Não foi possível encontrar a CLI do LastPass.

Instale-a com:
  sudo apt install lastpass-cli

Ou baixe em:
  %1</translation>
    </message>
    <message>
        <source>LastPass</source>
        <translation>LastPass</translation>
    </message>
    <message>
        <source>Sign in to your account</source>
        <translation>Faça login na sua conta</translation>
    </message>
    <message>
        <source>Email Address</source>
        <translation>Endereço de e-mail</translation>
    </message>
    <message>
        <source>Enter your email</source>
        <translation>Digite seu e-mail</translation>
    </message>
    <message>
        <source>Master Password</source>
        <translation>Senha mestra</translation>
    </message>
    <message>
        <source>Enter your master password</source>
        <translation>Digite sua senha mestra</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Mostrar</translation>
    </message>
    <message>
        <source>🔒  Your credentials are sent directly to LastPass servers using the official LastPass CLI. Tessaravine does not store or have access to your master password.</source>
        <translation>🔒  Suas credenciais são enviadas diretamente aos servidores do LastPass pela CLI oficial do LastPass. O Tessaravine não armazena nem tem acesso à sua senha mestra.</translation>
    </message>
    <message>
        <source>Log In</source>
        <translation>Fazer login</translation>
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
        <translation>Digite seu e-mail e sua senha mestra.</translation>
    </message>
    <message>
        <source>Signing in...</source>
        <translation>Fazendo login...</translation>
    </message>
    <message>
        <source>Authenticating...</source>
        <translation>Autenticando...</translation>
    </message>
    <message>
        <source>Successfully signed in!</source>
        <translation>Login concluído!</translation>
    </message>
    <message>
        <source>Your LastPass account is now connected to Tessaravine.

Your device has been marked as trusted, so you won&apos;t need to approve again for 30 days.</source>
        <translation>Sua conta do LastPass agora está conectada ao Tessaravine.

Seu dispositivo foi marcado como confiável, então você não precisará aprovar novamente por 30 dias.</translation>
    </message>
    <message>
        <source>Two-Factor Authentication</source>
        <translation>Autenticação de dois fatores</translation>
    </message>
    <message>
        <source>Enter your 6-digit authentication code:</source>
        <translation>Digite seu código de autenticação de 6 dígitos:</translation>
    </message>
    <message>
        <source>Two-factor authentication cancelled</source>
        <translation>Autenticação de dois fatores cancelada</translation>
    </message>
    <message>
        <source>📱 Approve on Phone</source>
        <translation>📱 Aprovar no celular</translation>
    </message>
    <message>
        <source>Check your LastPass Authenticator app!</source>
        <translation>Confira o app LastPass Authenticator!</translation>
    </message>
    <message>
        <source>A push notification has been sent to your phone.

Open the LastPass Authenticator app and tap &quot;Approve&quot; to complete sign-in.

This dialog will close automatically when approved.</source>
        <translation>Uma notificação push foi enviada para seu celular.

Abra o app LastPass Authenticator e toque em &quot;Aprovar&quot; para concluir o login.

Esta janela será fechada automaticamente após a aprovação.</translation>
    </message>
    <message>
        <source>Login cancelled</source>
        <translation>Login cancelado</translation>
    </message>
</context>
<context>
    <name>LoginDialog</name>
    <message>
        <source>Log in to Tessaravine</source>
        <translation>Fazer login no Tessaravine</translation>
    </message>
    <message>
        <source>Log in or Register</source>
        <translation>Fazer login ou cadastrar-se</translation>
    </message>
    <message>
        <source>We&apos;ll send a verification code to your email.</source>
        <translation>Enviaremos um código de verificação para seu e-mail.</translation>
    </message>
    <message>
        <source>Enter your email address</source>
        <translation>Digite seu endereço de e-mail</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continuar</translation>
    </message>
    <message>
        <source>Enter Verification Code</source>
        <translation>Digite o código de verificação</translation>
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
        <translation>Digite um endereço de e-mail válido.</translation>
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
        <translation>Um código de 6 dígitos foi enviado para %1</translation>
    </message>
    <message>
        <source>expired</source>
        <extracomment>Looked for inside the server&apos;s message &quot;Code expired. Please request a new one.&quot; (context AccountManager): use the very word of that translation.</extracomment>
        <translation>expirado</translation>
    </message>
</context>
<context>
    <name>MainTabBar</name>
    <message>
        <source>New Session</source>
        <translation>Nova sessão</translation>
    </message>
    <message>
        <source>New Tab</source>
        <translation>Nova guia</translation>
    </message>
    <message>
        <source>Pop out to floating window</source>
        <translation>Destacar em janela flutuante</translation>
    </message>
    <message>
        <source>Show floating window</source>
        <translation>Mostrar janela flutuante</translation>
    </message>
    <message>
        <source>Pop out</source>
        <translation>Destacar</translation>
    </message>
    <message>
        <source>Launch in default browser</source>
        <translation>Abrir no navegador padrão</translation>
    </message>
    <message>
        <source>Pop out as Tessaravine window</source>
        <translation>Destacar como janela do Tessaravine</translation>
    </message>
    <message>
        <source>Pop out group</source>
        <translation>Destacar grupo</translation>
    </message>
    <message>
        <source>Stop Recording</source>
        <translation>Parar gravação</translation>
    </message>
    <message>
        <source>Start Recording</source>
        <translation>Iniciar gravação</translation>
    </message>
    <message>
        <source>Show Time Tracking Panel</source>
        <translation>Mostrar painel de controle de tempo</translation>
    </message>
    <message>
        <source>Collapse Time Tracking Panel</source>
        <translation>Recolher painel de controle de tempo</translation>
    </message>
    <message>
        <source>Hide Time Tracking Panel</source>
        <translation>Ocultar painel de controle de tempo</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Sem título</translation>
    </message>
    <message>
        <source>Fill password (LastPass)</source>
        <translation>Preencher senha (LastPass)</translation>
    </message>
    <message>
        <source>Fill password (LastPass)
Right-click to search the vault</source>
        <translation>Preencher senha (LastPass)
Clique com o botão direito para pesquisar no cofre</translation>
    </message>
    <message>
        <source>Tab Groups</source>
        <translation>Grupos de guias</translation>
    </message>
    <message>
        <source>Reasoning effort for the session (claude --effort)</source>
        <translation>Nível de raciocínio da sessão (claude --effort)</translation>
    </message>
    <message>
        <source>Skip perms</source>
        <translation>Pular perm.</translation>
    </message>
    <message>
        <source>Pass --dangerously-skip-permissions to claude — new sessions won&apos;t ask before running tools. Use at your own risk.</source>
        <translation>Passa --dangerously-skip-permissions ao claude: as novas sessões não pedirão confirmação antes de executar ferramentas. Use por sua conta e risco.</translation>
    </message>
    <message>
        <source>More tabs</source>
        <translation>Mais guias</translation>
    </message>
    <message>
        <source>Capture to Project</source>
        <translation>Capturar para o projeto</translation>
    </message>
    <message>
        <source>Claude Assistant</source>
        <translation>Assistente Claude</translation>
    </message>
    <message>
        <source>Email Assistant — Claude triages your inbox</source>
        <translation>Assistente de e-mail: o Claude faz a triagem da sua caixa de entrada</translation>
    </message>
    <message>
        <source>Fill password (Bitwarden)</source>
        <translation>Preencher senha (Bitwarden)</translation>
    </message>
    <message>
        <source>Password Vaults</source>
        <translation>Cofres de senhas</translation>
    </message>
    <message>
        <source>Project Time Tracker</source>
        <translation>Controle de tempo de projetos</translation>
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
        <translation>Iniciar/parar gravação</translation>
    </message>
    <message>
        <source>Time Tracking Panel</source>
        <translation>Painel de controle de tempo</translation>
    </message>
    <message>
        <source>Active media</source>
        <translation>Mídia ativa</translation>
    </message>
    <message>
        <source>Open in default browser</source>
        <translation>Abrir no navegador padrão</translation>
    </message>
    <message>
        <source>Name this group</source>
        <translation>Dar nome a este grupo</translation>
    </message>
    <message>
        <source>Edit group...</source>
        <translation>Editar grupo...</translation>
    </message>
    <message>
        <source>Close group</source>
        <translation>Fechar grupo</translation>
    </message>
    <message numerus="yes">
        <source>%n tab(s) with active media</source>
        <translation>
            <numerusform>%n guia com mídia ativa</numerusform>
            <numerusform>%n guias com mídia ativa</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ManageProjectsDialog</name>
    <message>
        <source>Manage Projects</source>
        <translation>Gerenciar projetos</translation>
    </message>
    <message>
        <source>Uncheck a project to hide it from the panel.
Hidden projects keep all their data.</source>
        <translation>Desmarque um projeto para ocultá-lo do painel.
Projetos ocultos mantêm todos os seus dados.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fechar</translation>
    </message>
</context>
<context>
    <name>NavBar</name>
    <message>
        <source>Enter URL or search...</source>
        <translation>Digite um URL ou pesquise...</translation>
    </message>
    <message>
        <source>Add bookmark</source>
        <translation>Adicionar favorito</translation>
    </message>
    <message>
        <source>Install This Extension</source>
        <translation>Instalar esta extensão</translation>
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
        <translation>Seus perfis ficam aqui. Cada um é uma identidade de navegador própria — cookies, histórico e extensões separados.</translation>
    </message>
    <message>
        <source>Assign apps to each profile. Click to launch them in that profile&apos;s isolated browser.</source>
        <translation>Atribua apps a cada perfil. Clique para abri-los no navegador isolado desse perfil.</translation>
    </message>
    <message>
        <source>Browser tabs work like you&apos;d expect — but they belong to whichever profile is selected.</source>
        <translation>As guias funcionam como esperado — mas pertencem ao perfil que estiver selecionado.</translation>
    </message>
    <message>
        <source>Your address bar, navigation controls, and bookmark button.</source>
        <translation>Sua barra de endereço, os controles de navegação e o botão de favoritos.</translation>
    </message>
    <message>
        <source>Bookmarks sync from your Chrome profiles. Each Tessaravine profile can link to a different Chrome profile.</source>
        <translation>Os favoritos são sincronizados dos seus perfis do Chrome. Cada perfil do Tessaravine pode se vincular a um perfil diferente do Chrome.</translation>
    </message>
    <message>
        <source>Track time across projects. Hit play to start a timer, and it&apos;ll keep running even when you switch profiles.</source>
        <translation>Controle o tempo dos seus projetos. Clique para iniciar um cronômetro, que continua correndo mesmo quando você troca de perfil.</translation>
    </message>
    <message>
        <source>Manage your projects, view usage history, and export timesheets from this panel.</source>
        <translation>Gerencie seus projetos, veja o histórico de uso e exporte planilhas de horas neste painel.</translation>
    </message>
    <message>
        <source>Your AI assistant. Chat with Claude right inside Tessaravine — it can see your tabs and help you work.</source>
        <translation>Seu assistente de IA. Converse com o Claude dentro do Tessaravine — ele vê suas guias e ajuda no seu trabalho.</translation>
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
        <translation>Entendi!</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Avançar</translation>
    </message>
    <message>
        <source>Skip Tour</source>
        <translation>Pular tour</translation>
    </message>
</context>
<context>
    <name>PagesPart</name>
    <message>
        <source>No email account is connected. Connect one with “Connect Gmail” in the assistant panel, then check again.</source>
        <translation>Nenhuma conta de e-mail está conectada. Conecte uma com “Conectar Gmail” no painel do assistente e verifique novamente.</translation>
    </message>
    <message>
        <source>Check Email</source>
        <translation>Verificar e-mail</translation>
    </message>
    <message>
        <source>Sign In to Claude</source>
        <translation>Fazer login no Claude</translation>
    </message>
</context>
<context>
    <name>PasswordManagerService</name>
    <message>
        <source>LastPass CLI not found</source>
        <translation>CLI do LastPass não encontrada</translation>
    </message>
    <message>
        <source>Invalid email or master password</source>
        <translation>E-mail ou senha mestra inválidos</translation>
    </message>
    <message>
        <source>No pending 2FA</source>
        <translation>Nenhuma verificação em duas etapas pendente</translation>
    </message>
    <message>
        <source>Login failed</source>
        <translation>Falha no login</translation>
    </message>
    <message>
        <source>Network error. Please check your internet connection.</source>
        <translation>Erro de rede. Verifique sua conexão com a internet.</translation>
    </message>
    <message>
        <source>Bitwarden CLI not found</source>
        <translation>CLI do Bitwarden não encontrada</translation>
    </message>
    <message>
        <source>Invalid email or password</source>
        <translation>E-mail ou senha inválidos</translation>
    </message>
    <message>
        <source>No pending device verification</source>
        <translation>Nenhuma verificação de dispositivo pendente</translation>
    </message>
    <message>
        <source>Invalid master password</source>
        <translation>Senha mestra inválida</translation>
    </message>
    <message>
        <source>No pending login</source>
        <translation>Nenhum login pendente</translation>
    </message>
    <message>
        <source>Invalid verification code</source>
        <translation>Código de verificação inválido</translation>
    </message>
    <message>
        <source>Failed to start LastPass CLI</source>
        <translation>Falha ao iniciar a CLI do LastPass</translation>
    </message>
    <message>
        <source>Login timed out</source>
        <translation>Tempo limite de login esgotado</translation>
    </message>
    <message>
        <source>Invalid password</source>
        <translation>Senha inválida</translation>
    </message>
    <message>
        <source>Email not found</source>
        <translation>E-mail não encontrado</translation>
    </message>
    <message>
        <source>Login failed: </source>
        <translation>Falha no login: </translation>
    </message>
    <message>
        <source>Unknown Bitwarden status: </source>
        <translation>Status do Bitwarden desconhecido: </translation>
    </message>
</context>
<context>
    <name>ProfileDialog</name>
    <message>
        <source>Create Profile</source>
        <translation>Criar perfil</translation>
    </message>
    <message>
        <source>Edit Profile</source>
        <translation>Editar perfil</translation>
    </message>
    <message>
        <source>Create New Profile</source>
        <translation>Criar novo perfil</translation>
    </message>
    <message>
        <source>Edit Profile (%1)</source>
        <extracomment>%1 is the profile&apos;s e-mail address</extracomment>
        <translation>Editar perfil (%1)</translation>
    </message>
    <message>
        <source>Profile Name</source>
        <translation>Nome do perfil</translation>
    </message>
    <message>
        <source>Enter name...</source>
        <translation>Digite um nome...</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>you@example.com</source>
        <translation>voce@exemplo.com</translation>
    </message>
    <message>
        <source>Choose Color</source>
        <translation>Escolher cor</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Posição</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Save Changes</source>
        <translation>Salvar alterações</translation>
    </message>
    <message>
        <source>Delete Profile</source>
        <translation>Excluir perfil</translation>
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
        <translation>Outro provedor de webmail</translation>
    </message>
    <message>
        <source>Webmail URL</source>
        <translation>URL do webmail</translation>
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
        <translation>um perfil</translation>
    </message>
    <message>
        <source>Click to change avatar</source>
        <translation>Clique para mudar o avatar</translation>
    </message>
    <message>
        <source>Click to upload an avatar</source>
        <translation>Clique para enviar um avatar</translation>
    </message>
    <message>
        <source>App Order</source>
        <translation>Ordem dos apps</translation>
    </message>
    <message>
        <source>Detecting email provider...</source>
        <translation>Detectando o provedor de e-mail...</translation>
    </message>
    <message>
        <source>Could not detect provider — please select:</source>
        <translation>Não foi possível detectar o provedor. Selecione:</translation>
    </message>
    <message>
        <source>Detected: %1</source>
        <extracomment>%1 is the e-mail provider found for the address, such as &quot;Gmail&quot; or &quot;Outlook&quot;</extracomment>
        <translation>Detectado: %1</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this profile?</source>
        <translation>Tem certeza de que deseja excluir este perfil?</translation>
    </message>
    <message>
        <source>Choose Avatar Image</source>
        <translation>Escolher imagem de avatar</translation>
    </message>
    <message>
        <source>Images (*.png *.jpg *.jpeg *.gif *.bmp *.webp)</source>
        <translation>Imagens (*.png *.jpg *.jpeg *.gif *.bmp *.webp)</translation>
    </message>
    <message>
        <source>Invalid Image</source>
        <translation>Imagem inválida</translation>
    </message>
    <message>
        <source>The selected file could not be read as an image.</source>
        <translation>Não foi possível ler o arquivo selecionado como imagem.</translation>
    </message>
    <message>
        <source>Select a provider</source>
        <translation>Selecione um provedor</translation>
    </message>
</context>
<context>
    <name>ProfileSidebar</name>
    <message>
        <source>Remove from sidebar</source>
        <translation>Remover da barra lateral</translation>
    </message>
    <message>
        <source>Add Application</source>
        <translation>Adicionar aplicativo</translation>
    </message>
    <message>
        <source>Edit Profile</source>
        <translation>Editar perfil</translation>
    </message>
    <message>
        <source>Delete Profile</source>
        <translation>Excluir perfil</translation>
    </message>
    <message>
        <source>Delete &quot;%1&quot;?</source>
        <translation>Excluir &quot;%1&quot;?</translation>
    </message>
    <message>
        <source>This will remove the profile and all its apps. Your Google account data will not be affected.</source>
        <translation>O perfil e todos os seus apps serão removidos. Os dados da sua conta do Google não serão afetados.</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>Recarregar</translation>
    </message>
    <message>
        <source>Open as Browser Tab</source>
        <translation>Abrir como guia do navegador</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Renomear</translation>
    </message>
    <message>
        <source>Edit URL…</source>
        <translation>Editar URL…</translation>
    </message>
    <message>
        <source>Unpin</source>
        <translation>Desafixar</translation>
    </message>
    <message>
        <source>Pin current page</source>
        <translation>Fixar página atual</translation>
    </message>
    <message>
        <source>Add current page as App</source>
        <translation>Adicionar página atual como app</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fechar</translation>
    </message>
    <message>
        <source>Remove %1</source>
        <extracomment>%1 is the app&apos;s name</extracomment>
        <translation>Remover %1</translation>
    </message>
    <message>
        <source>Rename App</source>
        <translation>Renomear app</translation>
    </message>
    <message>
        <source>Enter new name:</source>
        <translation>Digite o novo nome:</translation>
    </message>
    <message>
        <source>Edit App URL</source>
        <translation>Editar URL do app</translation>
    </message>
    <message>
        <source>App URL:</source>
        <translation>URL do app:</translation>
    </message>
    <message>
        <source>Remove App</source>
        <translation>Remover app</translation>
    </message>
    <message>
        <source>Remove %1 from this profile?</source>
        <translation>Remover %1 deste perfil?</translation>
    </message>
    <message>
        <source>This will not affect your data in the app.</source>
        <translation>Seus dados no app não serão afetados.</translation>
    </message>
    <message>
        <source>beta</source>
        <translation>beta</translation>
    </message>
    <message>
        <source>+ Add Profile</source>
        <translation>+ Adicionar perfil</translation>
    </message>
    <message>
        <source>Add Profile</source>
        <translation>Adicionar perfil</translation>
    </message>
    <message>
        <source>Collapse sidebar</source>
        <translation>Recolher barra lateral</translation>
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
        <translation>Relay conectado</translation>
    </message>
    <message>
        <source>Relay disconnected</source>
        <translation>Relay desconectado</translation>
    </message>
    <message>
        <source>Open in browser tab</source>
        <translation>Abrir em guia do navegador</translation>
    </message>
    <message>
        <source>Add app</source>
        <translation>Adicionar app</translation>
    </message>
</context>
<context>
    <name>ProjectWindow</name>
    <message>
        <source>Paste captured material here — it lands in this project&apos;s inbox.</source>
        <translation>Cole aqui o material capturado: ele vai para a caixa de entrada deste projeto.</translation>
    </message>
    <message>
        <source>Add to Inbox</source>
        <translation>Adicionar à caixa de entrada</translation>
    </message>
    <message>
        <source>Ask Claude about this project...</source>
        <translation>Pergunte ao Claude sobre este projeto...</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Enviar</translation>
    </message>
    <message>
        <source>Inbox</source>
        <translation>Caixa de entrada</translation>
    </message>
    <message>
        <source>Documents</source>
        <translation>Documentos</translation>
    </message>
    <message>
        <source>Sheets</source>
        <translation>Planilhas</translation>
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
        <translation>Imagens</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <extracomment>a section of the project tree: %1 its name (&quot;Inbox&quot;), %2 how many files it holds</extracomment>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Claude CLI not found. Install Claude Code to chat in this project.</source>
        <translation>CLI do Claude não encontrada. Instale o Claude Code para conversar neste projeto.</translation>
    </message>
    <message>
        <source>Claude error (exit %1): %2</source>
        <translation>Erro do Claude (saída %1): %2</translation>
    </message>
    <message>
        <source>Claude returned an empty response. Try again.</source>
        <translation>O Claude retornou uma resposta vazia. Tente novamente.</translation>
    </message>
    <message>
        <source>Claude Code could not be started.</source>
        <translation>Não foi possível iniciar o Claude Code.</translation>
    </message>
    <message>
        <source>Claude did not answer in time, so the run was stopped. Try again.</source>
        <translation>O Claude não respondeu a tempo, então a execução foi interrompida. Tente novamente.</translation>
    </message>
    <message>
        <source>&amp;Project</source>
        <translation>&amp;Projeto</translation>
    </message>
    <message>
        <source>&amp;Rename...</source>
        <translation>&amp;Renomear...</translation>
    </message>
    <message>
        <source>&amp;Delete...</source>
        <translation>&amp;Excluir...</translation>
    </message>
    <message>
        <source>Rename Project</source>
        <translation>Renomear projeto</translation>
    </message>
    <message>
        <source>New name:</source>
        <translation>Novo nome:</translation>
    </message>
    <message>
        <source>Delete Project</source>
        <translation>Excluir projeto</translation>
    </message>
    <message>
        <source>Delete the project “%1”?</source>
        <translation>Excluir o projeto “%1”?</translation>
    </message>
    <message>
        <source>Its folder, with every note and capture in it, is moved to the trash.</source>
        <translation>A pasta dele, com todas as notas e capturas que contém, é movida para a lixeira.</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Excluir</translation>
    </message>
</context>
<context>
    <name>ProjectsPart</name>
    <message>
        <source>Projects</source>
        <translation>Projetos</translation>
    </message>
    <message>
        <source>New Project...</source>
        <translation>Novo projeto...</translation>
    </message>
    <message>
        <source>New Project</source>
        <translation>Novo projeto</translation>
    </message>
    <message>
        <source>Project name:</source>
        <translation>Nome do projeto:</translation>
    </message>
    <message>
        <source>(untitled)</source>
        <translation>(sem título)</translation>
    </message>
</context>
<context>
    <name>ScreenPicker</name>
    <message>
        <source>Screen Sharing</source>
        <translation>Compartilhamento de tela</translation>
    </message>
    <message>
        <source>Share your screen?</source>
        <translation>Compartilhar sua tela?</translation>
    </message>
    <message>
        <source>The page asks to see what is on your screen.</source>
        <translation>A página pede para ver o que está na sua tela.</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Compartilhar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Tela</translation>
    </message>
    <message>
        <source>%1
%2 × %3 at %4, %5</source>
        <translation>%1
%2 × %3 em %4, %5</translation>
    </message>
    <message>
        <source>No display found</source>
        <translation>Nenhuma tela encontrada</translation>
    </message>
</context>
<context>
    <name>SettingsDialog</name>
    <message>
        <source>Settings</source>
        <translation>Configurações</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Conta</translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation>Perfis</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Aparência</translation>
    </message>
    <message>
        <source>Time Tracking</source>
        <translation>Controle de tempo</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Sobre</translation>
    </message>
    <message>
        <source>Log in to sync your profiles, apps, and settings across devices.</source>
        <translation>Faça login para sincronizar seus perfis, apps e configurações entre dispositivos.</translation>
    </message>
    <message>
        <source>Log in / Register</source>
        <translation>Fazer login / Cadastrar-se</translation>
    </message>
    <message>
        <source>Log Out</source>
        <translation>Sair</translation>
    </message>
    <message>
        <source>Are you sure you want to log out?</source>
        <translation>Tem certeza de que deseja sair?</translation>
    </message>
    <message>
        <source>Browser Profiles</source>
        <translation>Perfis do navegador</translation>
    </message>
    <message>
        <source>+ Create Profile</source>
        <translation>+ Criar perfil</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Excluir</translation>
    </message>
    <message>
        <source>Delete Profile</source>
        <translation>Excluir perfil</translation>
    </message>
    <message>
        <source>Delete profile &quot;%1&quot;?

This will remove all tabs and apps for this profile.</source>
        <translation>Excluir o perfil &quot;%1&quot;?

Todas as guias e apps deste perfil serão removidos.</translation>
    </message>
    <message>
        <source>Display Settings</source>
        <translation>Configurações de aparência</translation>
    </message>
    <message>
        <source>Dark mode</source>
        <translation>Modo escuro</translation>
    </message>
    <message>
        <source>Show bookmark bar</source>
        <translation>Mostrar barra de favoritos</translation>
    </message>
    <message>
        <source>Shatter transition effect</source>
        <translation>Efeito de transição em estilhaços</translation>
    </message>
    <message>
        <source>Colored profile outline</source>
        <translation>Contorno colorido do perfil</translation>
    </message>
    <message>
        <source>Show Tidewrangler in sidebar</source>
        <translation>Mostrar Tidewrangler na barra lateral</translation>
    </message>
    <message>
        <source>Menu size</source>
        <translation>Tamanho do menu</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>Pequeno</translation>
    </message>
    <message>
        <source>Large</source>
        <translation>Grande</translation>
    </message>
    <message>
        <source>New tab page URL</source>
        <translation>URL da página Nova guia</translation>
    </message>
    <message>
        <source>Time Tracking Settings</source>
        <translation>Configurações de controle de tempo</translation>
    </message>
    <message>
        <source>Track time spent in apps</source>
        <translation>Controlar o tempo gasto nos apps</translation>
    </message>
    <message>
        <source>When enabled, Tessaravine records which apps, tabs, and games you use and for how long.</source>
        <translation>Quando ativado, o Tessaravine registra quais apps, guias e jogos você usa e por quanto tempo.</translation>
    </message>
    <message>
        <source>Mark as idle after</source>
        <translation>Marcar como inativo após</translation>
    </message>
    <message>
        <source> minutes of inactivity</source>
        <translation> minutos sem atividade</translation>
    </message>
    <message>
        <source>Don&apos;t idle while media is playing</source>
        <translation>Não marcar como inativo enquanto houver mídia em reprodução</translation>
    </message>
    <message>
        <source>Keeps tracking active when a video or audio is playing (e.g. YouTube, Spotify).</source>
        <translation>Mantém o controle ativo quando um vídeo ou áudio está sendo reproduzido (por exemplo, YouTube, Spotify).</translation>
    </message>
</context>
<context>
    <name>Tessaravine</name>
    <message>
        <source>Unnamed group</source>
        <translation>Grupo sem nome</translation>
    </message>
    <message>
        <source>Time Tracking</source>
        <translation>Controle de tempo</translation>
    </message>
    <message>
        <source>Projects</source>
        <translation>Projetos</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Sobre</translation>
    </message>
    <message>
        <source>Pinned to: %1</source>
        <extracomment>%1 is the web address the app is pinned to</extracomment>
        <translation>Fixado em: %1</translation>
    </message>
    <message>
        <source>Add as App</source>
        <translation>Adicionar como app</translation>
    </message>
    <message>
        <source>App name:</source>
        <translation>Nome do app:</translation>
    </message>
    <message>
        <source>Add to new group</source>
        <translation>Adicionar a um novo grupo</translation>
    </message>
    <message>
        <source>Add to existing group</source>
        <translation>Adicionar a um grupo existente</translation>
    </message>
    <message>
        <source>Remove from group</source>
        <translation>Remover do grupo</translation>
    </message>
    <message>
        <source>Tessaravine</source>
        <translation>Tessaravine</translation>
    </message>
    <message>
        <source>Welcome to Tessaravine</source>
        <translation>Boas-vindas ao Tessaravine</translation>
    </message>
    <message>
        <source>Gather your web apps by profile. Each profile keeps its own sign-ins.</source>
        <translation>Reúna seus apps da Web por perfil. Cada perfil mantém seus próprios logins.</translation>
    </message>
    <message>
        <source>Create Profile</source>
        <translation>Criar perfil</translation>
    </message>
    <message>
        <source>Log in / Register</source>
        <translation>Fazer login / Cadastrar-se</translation>
    </message>
    <message>
        <source>Log out</source>
        <translation>Sair</translation>
    </message>
    <message>
        <source>&amp;Tessaravine</source>
        <translation>&amp;Tessaravine</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>Configurações…</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Sair</translation>
    </message>
    <message>
        <source>Show Tessaravine</source>
        <translation>Mostrar Tessaravine</translation>
    </message>
    <message>
        <source>Logged in as %1</source>
        <translation>Conectado como %1</translation>
    </message>
    <message>
        <source>New Tab</source>
        <translation>Nova guia</translation>
    </message>
    <message>
        <source>Show Tour</source>
        <translation>Mostrar tour</translation>
    </message>
    <message>
        <source>The tour walks through a profile&apos;s window. Create a profile first, then choose Show Tour again.</source>
        <translation>O tour percorre a janela de um perfil. Crie um perfil primeiro e escolha “Mostrar tour” novamente.</translation>
    </message>
</context>
<context>
    <name>TimePart</name>
    <message>
        <source>Time Tracking</source>
        <translation>Controle de tempo</translation>
    </message>
    <message>
        <source>There is no project to record time for. Create one with “+ New Project” in the Time Tracking panel, then press record again.</source>
        <translation>Não há nenhum projeto para registrar tempo. Crie um com “+ Novo projeto” no painel de controle de tempo e pressione gravar novamente.</translation>
    </message>
    <message>
        <source>Export Complete</source>
        <translation>Exportação concluída</translation>
    </message>
    <message>
        <source>Time data exported to:
%1</source>
        <translation>Dados de tempo exportados para:
%1</translation>
    </message>
    <message>
        <source>Export Failed</source>
        <translation>Falha na exportação</translation>
    </message>
    <message>
        <source>Could not export time data. Make sure you&apos;re logged in and have an internet connection.</source>
        <translation>Não foi possível exportar os dados de tempo. Verifique se você fez login e está conectado à internet.</translation>
    </message>
    <message>
        <source>Time Check-In</source>
        <translation>Confirmação de atividade</translation>
    </message>
    <message>
        <source>Are you still working on &quot;%1&quot;?</source>
        <translation>Você ainda está trabalhando em &quot;%1&quot;?</translation>
    </message>
    <message>
        <source>Click Yes to continue tracking, or No to stop the timer.
Auto-stops in %1 seconds if no response.</source>
        <translation>Clique em Sim para continuar o controle ou em Não para parar o cronômetro.
Para automaticamente em %1 segundos se não houver resposta.</translation>
    </message>
</context>
<context>
    <name>TimeTrackingDialog</name>
    <message>
        <source>Time Project</source>
        <translation>Projeto de controle de tempo</translation>
    </message>
    <message>
        <source>Create Time Project</source>
        <translation>Criar projeto de controle de tempo</translation>
    </message>
    <message>
        <source>Project name</source>
        <translation>Nome do projeto</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nome:</translation>
    </message>
    <message>
        <source>Optional description</source>
        <translation>Descrição opcional</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Descrição:</translation>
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
        <translation>App</translation>
    </message>
    <message>
        <source>Scope:</source>
        <translation>Escopo:</translation>
    </message>
    <message>
        <source>Profile:</source>
        <translation>Perfil:</translation>
    </message>
    <message>
        <source>App:</source>
        <translation>App:</translation>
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
        <translation>Confirmar a cada:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salvar</translation>
    </message>
    <message>
        <source>Edit Time Tracking Project</source>
        <translation>Editar projeto de controle de tempo</translation>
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
        <translation>App</translation>
    </message>
    <message>
        <source>Time Tracking</source>
        <translation>Controle de tempo</translation>
    </message>
    <message>
        <source>Manage projects</source>
        <translation>Gerenciar projetos</translation>
    </message>
    <message>
        <source>Projects</source>
        <translation>Projetos</translation>
    </message>
    <message>
        <source>Usage</source>
        <translation>Uso</translation>
    </message>
    <message>
        <source>+ New Project</source>
        <translation>+ Novo projeto</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Hoje</translation>
    </message>
    <message>
        <source>View History</source>
        <translation>Ver histórico</translation>
    </message>
    <message>
        <source>Export Data</source>
        <translation>Exportar dados</translation>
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
        <translation>Nenhum projeto ainda.
Clique em &quot;+ Novo projeto&quot; para começar a controlar o tempo.</translation>
    </message>
    <message>
        <source>Add manual time</source>
        <translation>Adicionar tempo manualmente</translation>
    </message>
    <message>
        <source>Edit project</source>
        <translation>Editar projeto</translation>
    </message>
    <message>
        <source>Hide from panel</source>
        <translation>Ocultar do painel</translation>
    </message>
    <message>
        <source>Hide history</source>
        <translation>Ocultar histórico</translation>
    </message>
    <message>
        <source>Show history</source>
        <translation>Mostrar histórico</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Parar</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Iniciar</translation>
    </message>
    <message>
        <source>now</source>
        <translation>agora</translation>
    </message>
    <message>
        <source>No time entries yet</source>
        <translation>Nenhum registro de tempo ainda</translation>
    </message>
    <message>
        <source>This Week</source>
        <translation>Esta semana</translation>
    </message>
    <message>
        <source>Earlier (view history)</source>
        <translation>Anteriores (ver histórico)</translation>
    </message>
    <message>
        <source>No usage data for %1.</source>
        <extracomment>%1 is &quot;today&quot; or a date such as &quot;Mar 14&quot;</extracomment>
        <translation>Nenhum dado de uso para %1.</translation>
    </message>
    <message>
        <source>today</source>
        <translation>hoje</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Desconhecido</translation>
    </message>
    <message>
        <source> active</source>
        <translation> de atividade</translation>
    </message>
</context>
<context>
    <name>VantrelReporter</name>
    <message>
        <source>%1 limit reached</source>
        <extracomment>a desktop notification: %1 is the name of the usage limit</extracomment>
        <translation>Limite de %1 atingido</translation>
    </message>
    <message>
        <source>%1 approaching limit (%2%)</source>
        <extracomment>a desktop notification: %1 is the name of the usage limit, %2 the percentage of it used so far (followed by a percent sign)</extracomment>
        <translation>%1 perto do limite (%2%)</translation>
    </message>
</context>
<context>
    <name>VaultEntryDetails</name>
    <message>
        <source>‹ Back</source>
        <translation>‹ Voltar</translation>
    </message>
    <message>
        <source>Fill on this page</source>
        <translation>Preencher nesta página</translation>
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
        <translation>Senha</translation>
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
        <translation>Nome de usuário</translation>
    </message>
    <message>
        <source>Last modified</source>
        <translation>Última modificação</translation>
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
        <translation>CLI do LastPass não encontrada.</translation>
    </message>
    <message>
        <source>Your LastPass session has expired.

Would you like to log in again?</source>
        <translation>Sua sessão do LastPass expirou.

Deseja fazer login novamente?</translation>
    </message>
    <message>
        <source>Navigate to a website first to fill passwords.</source>
        <translation>Abra um site primeiro para preencher senhas.</translation>
    </message>
    <message>
        <source>Syncing with LastPass...</source>
        <translation>Sincronizando com o LastPass...</translation>
    </message>
    <message>
        <source>Could not retrieve credentials.</source>
        <translation>Não foi possível obter as credenciais.</translation>
    </message>
    <message>
        <source>Bitwarden</source>
        <translation>Bitwarden</translation>
    </message>
    <message>
        <source>Bitwarden CLI not found.</source>
        <translation>CLI do Bitwarden não encontrada.</translation>
    </message>
    <message>
        <source>Your Bitwarden vault is locked.

Would you like to unlock it now?</source>
        <translation>Seu cofre do Bitwarden está bloqueado.

Deseja desbloqueá-lo agora?</translation>
    </message>
    <message>
        <source>No active browser to fill credentials.</source>
        <translation>Nenhum navegador ativo para preencher as credenciais.</translation>
    </message>
    <message>
        <source>Navigate to a login page first.</source>
        <translation>Abra uma página de login primeiro.</translation>
    </message>
    <message>
        <source>Syncing with Bitwarden...</source>
        <translation>Sincronizando com o Bitwarden...</translation>
    </message>
    <message>
        <source>Searching for passwords...</source>
        <translation>Pesquisando senhas...</translation>
    </message>
    <message>
        <source>No saved passwords found for %1</source>
        <translation>Nenhuma senha salva encontrada para %1</translation>
    </message>
</context>
<context>
    <name>VaultPopup</name>
    <message>
        <source>Refresh Vault</source>
        <translation>Atualizar cofre</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fechar</translation>
    </message>
    <message>
        <source>Search vault…</source>
        <translation>Pesquisar no cofre…</translation>
    </message>
    <message>
        <source>(no username)</source>
        <translation>(sem nome de usuário)</translation>
    </message>
    <message>
        <source>Show details</source>
        <translation>Mostrar detalhes</translation>
    </message>
    <message>
        <source>No matches</source>
        <translation>Nenhum resultado</translation>
    </message>
    <message>
        <source>Sync failed: saved vault</source>
        <translation>Falha na sincronização: cofre salvo</translation>
    </message>
    <message>
        <source>Could not read vault</source>
        <translation>Não foi possível ler o cofre</translation>
    </message>
    <message>
        <source>Syncing...</source>
        <translation>Sincronizando...</translation>
    </message>
</context>
</TS>
