// The e-mail assistant page: the set-up wizard, account settings, the Drive picker, the views
// and saved searches, the New Search dialog, the mail check, and the digest's tabs, filters,
// rows, selection and meeting form. Values from mail never stand in markup handlers: controls
// carry them in data attributes, read by the delegated listeners at the end, which keep working
// on markup the native side swaps in.
(function () {
'use strict';

function $(id) { return document.getElementById(id); }

function invoke(name) {
  var args = [];
  for (var i = 1; i < arguments.length; i++) {
    var value = arguments[i];
    args.push(value === undefined || value === null ? '' : String(value));
  }
  if (window.CefViewClient && window.CefViewClient.invoke)
    window.CefViewClient.invoke.apply(window.CefViewClient, [name].concat(args));
}
window.__assistantInvoke = invoke;

// The page's one clock; tests replace it.
window.__assistantNow = function () { return new Date(); };

function spinnerText(element, text) {
  element.textContent = '';
  var spinner = document.createElement('span');
  spinner.className = 'spinner';
  element.appendChild(spinner);
  element.appendChild(document.createTextNode(text));
}

function makeButton(text, className, onClick) {
  var button = document.createElement('button');
  button.type = 'button';
  if (className)
    button.className = className;
  button.textContent = text;
  if (onClick)
    button.addEventListener('click', onClick);
  return button;
}

// ---- set-up wizard --------------------------------------------------------------------------

function setStep(n, state) {
  var step = $('step' + n);
  if (!step)
    return;
  step.classList.remove('current');
  step.classList.remove('complete');
  if (state)
    step.classList.add(state);
}

function setActions(buttons) {
  var actions = $('onboardingActions');
  if (!actions)
    return;
  actions.textContent = '';
  buttons.forEach(function (b) { actions.appendChild(b); });
}

function markCheck(id) {
  var check = $(id);
  if (!check)
    return;
  check.className = 'req-check done';
  check.textContent = '\u2713';
}

function setupError(text) {
  var status = $('setupStatus');
  if (!status)
    return;
  status.textContent = '';
  var error = document.createElement('span');
  error.className = 'setup-error';
  error.textContent = text;
  status.appendChild(error);
}

window.startSetup = function () {
  var progress = $('setupProgress');
  if (!progress)
    return;
  progress.classList.add('active');
  var busy = makeButton('Setting up\u2026', 'btn-setup');
  busy.disabled = true;
  setActions([busy, makeButton('Cancel', 'btn-later', function () { window.cancelSetup(); })]);
  var install = $('reqInstall');
  if (install && install.classList.contains('done')) {
    setStep(1, 'complete');
    window.startLogin();
    return;
  }
  setStep(1, 'current');
  var status = $('setupStatus');
  if (status)
    spinnerText(status, 'Installing Claude Code\u2026');
  invoke('CLAUDE_INSTALL');
};

window.onInstallComplete = function (ok) {
  if (ok) {
    setStep(1, 'complete');
    markCheck('reqInstall');
    window.startLogin();
    return;
  }
  setupError('Installation failed. Please install Claude Code yourself from '
             + 'https://claude.ai/download and try again.');
  setActions([makeButton('Retry', 'btn-setup', function () { window.startSetup(); }),
              makeButton('Cancel', 'btn-later', function () { window.cancelSetup(); })]);
};

window.startLogin = function () {
  setStep(2, 'current');
  var status = $('setupStatus');
  if (status)
    spinnerText(status, 'Opening sign-in page\u2026');
  invoke('CLAUDE_LOGIN');
};

window.onLoginComplete = function (ok) {
  if (ok) {
    setStep(2, 'complete');
    markCheck('reqAuth');
    setStep(3, 'current');
    var status = $('setupStatus');
    if (status)
      spinnerText(status, 'Connect your email account\u2026');
    setTimeout(function () { invoke('SETUP_CONNECT_GMAIL'); }, 500);
    return;
  }
  setupError('Sign-in failed. Please try again.');
  setActions([makeButton('Retry Sign-In', 'btn-setup', function () { window.startLogin(); }),
              makeButton('Cancel', 'btn-later', function () { window.cancelSetup(); })]);
};

window.cancelSetup = function () {
  var progress = $('setupProgress');
  if (progress)
    progress.classList.remove('active');
  setActions([makeButton('Set Up Claude', 'btn-setup', function () { window.startSetup(); }),
              makeButton('Maybe Later', 'btn-later', function () { window.dismissOnboarding(); })]);
  for (var i = 1; i <= 3; i++)
    setStep(i, null);
  var status = $('setupStatus');
  if (status)
    status.textContent = '';
};

window.dismissOnboarding = function () { invoke('ONBOARDING_DISMISSED'); };

// ---- account settings -----------------------------------------------------------------------

window.openAssistantSettings = function () {
  var overlay = $('assistantSettingsOverlay');
  if (overlay)
    overlay.classList.add('active');
};
window.closeAssistantSettings = function () {
  var overlay = $('assistantSettingsOverlay');
  if (overlay)
    overlay.classList.remove('active');
};
window.connectProfile = function (id) { invoke('ASSISTANT_CONNECT_PROFILE', id); };
window.disconnectEmail = function (email) {
  if (confirm('Disconnect this email account?'))
    invoke('ASSISTANT_DISCONNECT', email);
};

// ---- Drive folder picker --------------------------------------------------------------------

window.__drivePickerStack = [{ id: 'root', name: 'My Drive' }];
window.__nsPickerMode = false;

function pickerAccount() {
  var select = $('drivePickerAccount');
  return select && select.value ? select.value : '';
}
function pickerTop() {
  var stack = window.__drivePickerStack;
  return stack[stack.length - 1];
}

function drawBreadcrumb() {
  var crumbs = $('drivePickerBreadcrumb');
  if (!crumbs)
    return;
  crumbs.textContent = '';
  var stack = window.__drivePickerStack;
  stack.forEach(function (entry, i) {
    if (i > 0) {
      var sep = document.createElement('span');
      sep.className = 'sep';
      sep.textContent = '/';
      crumbs.appendChild(sep);
    }
    var name = document.createElement('span');
    name.textContent = entry.name;
    if (i < stack.length - 1) {
      name.className = 'crumb';
      name.addEventListener('click', function () { window.drivePickerJumpTo(i); });
    }
    crumbs.appendChild(name);
  });
}

function pickerEmptyLine(list, text) {
  list.textContent = '';
  var line = document.createElement('div');
  line.className = 'drive-picker-empty';
  line.textContent = text;
  list.appendChild(line);
}

function loadPickerLevel() {
  var list = $('drivePickerList');
  if (list)
    pickerEmptyLine(list, 'Loading\u2026');
  invoke('DRIVE_PICKER_LIST', pickerAccount(), pickerTop().id);
}

function resetPicker() {
  window.__drivePickerStack = [{ id: 'root', name: 'My Drive' }];
  drawBreadcrumb();
  loadPickerLevel();
}

window.openDriveFolderPicker = function () {
  var overlay = $('drivePickerOverlay');
  if (!overlay)
    return;
  window.__nsPickerMode = false;
  overlay.classList.add('active');
  resetPicker();
};
window.closeDriveFolderPicker = function () {
  var overlay = $('drivePickerOverlay');
  if (overlay)
    overlay.classList.remove('active');
  window.__nsPickerMode = false;
};
window.drivePickerAccountChanged = function () { resetPicker(); };
window.drivePickerJumpTo = function (i) {
  window.__drivePickerStack = window.__drivePickerStack.slice(0, i + 1);
  drawBreadcrumb();
  loadPickerLevel();
};
window.drivePickerEnter = function (id, name) {
  window.__drivePickerStack.push({ id: String(id), name: String(name) });
  drawBreadcrumb();
  loadPickerLevel();
};

window.__driveRenderFolderList = function (parentId, folders) {
  var list = $('drivePickerList');
  if (!list || parentId !== pickerTop().id)
    return;
  folders = Array.isArray(folders) ? folders : [];
  if (!folders.length) {
    pickerEmptyLine(list, 'No subfolders here. You can select this folder or create one.');
    return;
  }
  list.textContent = '';
  folders.forEach(function (folder) {
    var row = document.createElement('div');
    row.className = 'drive-picker-folder';
    row.textContent = '\uD83D\uDCC1 ' + String(folder && folder.name || '');
    row.addEventListener('click', function () {
      window.drivePickerEnter(String(folder.id || ''), String(folder.name || ''));
    });
    list.appendChild(row);
  });
};

window.driveCreateFolder = function () {
  var field = $('drivePickerNewName');
  var button = $('driveCreateBtn');
  if (!field || !button)
    return;
  var name = field.value.trim();
  if (!name)
    return;
  field.disabled = true;
  button.disabled = true;
  button.textContent = 'Creating\u2026';
  invoke('DRIVE_PICKER_CREATE', pickerAccount(), pickerTop().id, name);
};

window.__driveFolderCreated = function (id, name, parentId) {
  loadPickerLevel();
  var field = $('drivePickerNewName');
  var button = $('driveCreateBtn');
  if (button) {
    button.disabled = false;
    button.textContent = 'Create';
  }
  if (field) {
    field.disabled = false;
    field.value = '';
    field.placeholder = 'Created: ' + String(name || '');
    setTimeout(function () { field.placeholder = 'New folder name'; }, 2500);
  }
};

window.driveSelectCurrentFolder = function () {
  if (window.__drivePickerStack.length <= 1) {
    alert('Please navigate into a folder (or create one) before selecting.');
    return;
  }
  var top = pickerTop();
  if (window.__nsPickerMode) {
    window.__nsSearchFolderId = top.id;
    window.__nsSearchFolderName = top.name;
    window.__nsSearchAccountEmail = pickerAccount();
    var shown = $('nsSelectedFolder');
    if (shown)
      shown.textContent = top.name;
    window.closeDriveFolderPicker();
    return;
  }
  invoke('DRIVE_PICKER_SELECT', pickerAccount(), top.id, top.name);
  window.closeDriveFolderPicker();
};

window.clearDriveWorkspace = function () {
  if (confirm('Remove the Drive workspace folder? Saved files will stay in Drive.'))
    invoke('DRIVE_PICKER_CLEAR');
};

window.__driveActionFailed = function (message) {
  var field = $('drivePickerNewName');
  var button = $('driveCreateBtn');
  if (field)
    field.disabled = false;
  if (button) {
    button.disabled = false;
    button.textContent = 'Create';
  }
  var list = $('drivePickerList');
  var first = list && list.firstElementChild;
  if (list && first && first.classList.contains('drive-picker-empty')
      && first.textContent === 'Loading\u2026')
    pickerEmptyLine(list, message ? String(message) : 'Operation failed.');
};

// ---- attachments to Drive -------------------------------------------------------------------

function saveButtonFor(attachmentId) {
  var buttons = document.querySelectorAll('.att-save-btn');
  for (var i = 0; i < buttons.length; i++) {
    if (buttons[i].getAttribute('data-att-id') === String(attachmentId))
      return buttons[i];
  }
  return null;
}

window.saveAttachmentToDrive = function (provider, message, attachment, file, mime) {
  var button = saveButtonFor(attachment);
  if (button) {
    button.disabled = true;
    button.textContent = '\u23F3';
  }
  invoke('DRIVE_SAVE_ATTACHMENT', provider, message, attachment, file, mime);
};

window.saveAllAttachments = function (provider, message) {
  var row = firstRow(message);
  if (!row)
    return;
  row.querySelectorAll('.att-save-btn').forEach(function (button) {
    if (!button.disabled && !button.classList.contains('saved'))
      button.click();
  });
};

window.__attachmentSaved = function (message, attachment, driveFileId, file) {
  var button = saveButtonFor(attachment);
  if (!button)
    return;
  button.disabled = false;
  button.classList.add('saved');
  button.textContent = '\u2713';
  button.title = 'Saved to Drive';
};

// ---- views and the Searches menu ------------------------------------------------------------

function activateView(viewId, buttonId) {
  document.querySelectorAll('.left-view').forEach(function (v) { v.classList.remove('active'); });
  var view = $(viewId);
  if (view)
    view.classList.add('active');
  document.querySelectorAll('.view-btn').forEach(function (b) { b.classList.remove('active'); });
  var button = $(buttonId);
  if (button)
    button.classList.add('active');
  window.closeSearchDropdown();
}

window.__activeSearchId = null;
window.showDigestView = function () {
  window.__activeSearchId = null;
  activateView('digestView', 'btnGlobalEmail');
};
window.showSearchView = function (id) {
  window.__activeSearchId = String(id);
  activateView('searchView-' + id, 'btnSearches');
};
window.toggleSearchDropdown = function () {
  var menu = $('searchDropdownMenu');
  if (menu)
    menu.classList.toggle('open');
};
window.closeSearchDropdown = function () {
  var menu = $('searchDropdownMenu');
  if (menu)
    menu.classList.remove('open');
};

var popoverHide = null;
window.showSearchPopover = function (item) {
  clearTimeout(popoverHide);
  var id = item.getAttribute('data-search-id');
  var view = $('searchView-' + id);
  var card = $('searchPopover');
  if (!view || !card)
    return;
  card.textContent = '';
  var label = document.createElement('div');
  label.className = 'pop-label';
  var name = view.querySelector('.search-label-name');
  label.textContent = name ? name.textContent : '';
  card.appendChild(label);
  var detail = $('searchDetail-' + id);
  if (detail) {
    detail.innerText.split('\n').forEach(function (line) {
      if (!line.trim())
        return;
      var row = document.createElement('div');
      row.className = 'pop-row';
      row.textContent = line;
      card.appendChild(row);
    });
  }
  var box = item.getBoundingClientRect();
  card.style.left = (box.right + 8) + 'px';
  card.style.top = box.top + 'px';
  card.classList.add('visible');
};
window.hideSearchPopover = function () {
  clearTimeout(popoverHide);
  popoverHide = setTimeout(function () {
    var card = $('searchPopover');
    if (card)
      card.classList.remove('visible');
  }, 100);
};
window.toggleSearchInfo = function (header) {
  header.classList.toggle('collapsed');
  var detail = header.nextElementSibling;
  if (detail)
    detail.classList.toggle('hidden');
};

// ---- New Search dialog ----------------------------------------------------------------------

window.__nsConversation = [];
window.__nsSearchFolderId = '';
window.__nsSearchFolderName = '';
window.__nsSearchAccountEmail = '';

window.openNewSearch = function () {
  var overlay = $('newSearchOverlay');
  if (!overlay)
    return;
  overlay.classList.add('active');
  window.nsTypeChanged();
};
window.closeNewSearch = function () {
  var overlay = $('newSearchOverlay');
  if (overlay)
    overlay.classList.remove('active');
};

function submitButton(text, action) {
  var button = $('nsSubmitBtn');
  if (!button)
    return null;
  button.textContent = text;
  button.disabled = false;
  button.setAttribute('data-act', action);
  return button;
}

window.nsTypeChanged = function () {
  var type = $('nsType');
  var field = $('nsAttachmentField');
  var label = $('nsPromptLabel');
  var conversation = $('nsConversation');
  if (!type)
    return;
  if (type.value === 'agent') {
    if (field)
      field.classList.add('visible');
    if (label)
      label.textContent = 'Describe what you\u2019re looking for';
    submitButton('Start Agent Search', 'nsSubmit');
  } else {
    if (field)
      field.classList.remove('visible');
    if (label)
      label.textContent = 'Search query';
    if (conversation) {
      conversation.classList.remove('active');
      conversation.textContent = '';
    }
    window.__nsConversation = [];
    submitButton('Search', 'nsSubmit');
  }
};

function nsRemoveThinking() {
  var conversation = $('nsConversation');
  if (!conversation)
    return;
  conversation.querySelectorAll('.ns-conv-thinking').forEach(function (e) { e.remove(); });
}

function nsAddConv(role, text) {
  var conversation = $('nsConversation');
  if (!conversation)
    return;
  var entry = document.createElement('div');
  entry.className = 'ns-conv-msg ns-conv-' + role;
  entry.textContent = String(text);
  conversation.appendChild(entry);
  conversation.classList.add('active');
  conversation.scrollTop = conversation.scrollHeight;
  window.__nsConversation.push({ role: role, text: String(text) });
}

window.nsPickFolder = function () {
  window.openDriveFolderPicker();
  window.__nsPickerMode = true;
};

window.nsSubmit = function () {
  var prompt = $('nsPrompt');
  var type = $('nsType');
  if (!prompt || !type)
    return;
  var text = prompt.value.trim();
  if (!text)
    return;
  var from = ($('nsDateFrom') || {}).value || '';
  var to = ($('nsDateTo') || {}).value || '';
  if (type.value !== 'agent') {
    invoke('EMAIL_SEARCH', text, from, to);
    window.closeNewSearch();
    return;
  }
  var button = $('nsSubmitBtn');
  if (button) {
    button.disabled = true;
    button.textContent = 'Working\u2026';
  }
  var reply = $('nsReplySection');
  if (reply)
    reply.classList.add('visible');
  nsAddConv('user', text);
  nsAddConv('thinking', 'Agent is analyzing your request\u2026');
  invoke('AGENT_SEARCH_START', text, from, to, window.__nsSearchFolderId || '',
         window.__nsSearchFolderName || '', window.__nsSearchAccountEmail || '');
};

function enableReply() {
  var field = $('nsReplyInput');
  var button = $('nsReplyBtn');
  if (field) {
    field.value = '';
    field.disabled = false;
    field.focus();
  }
  if (button) {
    button.disabled = false;
    button.textContent = 'Reply';
  }
}

window.__nsAgentQuestion = function (question) {
  nsRemoveThinking();
  nsAddConv('agent', question);
  enableReply();
  var button = $('nsSubmitBtn');
  if (button)
    button.disabled = false;
};

window.nsReply = function () {
  var field = $('nsReplyInput');
  if (!field)
    return;
  var text = field.value.trim();
  if (!text)
    return;
  nsAddConv('user', text);
  nsAddConv('thinking', 'Agent is thinking\u2026');
  field.value = '';
  field.disabled = true;
  var button = $('nsReplyBtn');
  if (button) {
    button.disabled = true;
    button.textContent = 'Sending\u2026';
  }
  invoke('AGENT_SEARCH_REPLY', text);
};

// The plan is ready: the person may still reply (another plan answer follows) or execute it.
window.__nsAgentReady = function (planSummary) {
  nsRemoveThinking();
  nsAddConv('agent', planSummary);
  enableReply();
  submitButton('Execute', 'nsExecuteAgent');
};

window.nsExecuteAgent = function () {
  var button = $('nsSubmitBtn');
  if (button) {
    button.disabled = true;
    button.textContent = 'Executing\u2026';
  }
  nsAddConv('thinking', 'Agent is scanning emails\u2026');
  invoke('AGENT_SEARCH_EXECUTE');
};

var nsResultId = '';
window.__nsAgentComplete = function (searchId, summary) {
  nsRemoveThinking();
  nsAddConv('agent', summary);
  nsResultId = searchId ? String(searchId) : '';
  submitButton('View Results', 'nsViewResults');
};
window.nsViewResults = function () {
  window.closeNewSearch();
  if (nsResultId)
    window.showSearchView(nsResultId);
};

// ---- checking mail --------------------------------------------------------------------------

window.checkEmail = function () {
  var button = $('checkEmailBtn');
  var progress = $('triageProgress');
  if (button) {
    button.textContent = 'Checking\u2026';
    button.classList.add('loading');
  }
  if (progress)
    progress.classList.add('active');
  var steps = [[0, 5, 'Connecting\u2026'], [800, 15, 'Fetching emails\u2026'],
               [2000, 30, 'Fetching emails\u2026'], [4000, 45, 'Analyzing with Claude\u2026'],
               [10000, 60, 'Analyzing with Claude\u2026'], [20000, 75, 'Almost there\u2026'],
               [30000, 85, 'Finishing up\u2026']];
  function show(width, text) {
    var fill = $('triageProgressFill');
    var label = $('triageProgressText');
    if (fill)
      fill.style.width = width + '%';
    if (label)
      label.textContent = text;
  }
  steps.forEach(function (step) {
    if (step[0] === 0)
      show(step[1], step[2]);
    else
      setTimeout(function () { show(step[1], step[2]); }, step[0]);
  });
  invoke('ASSISTANT_REFRESH');
};

window.__triageComplete = function () {
  var fill = $('triageProgressFill');
  var label = $('triageProgressText');
  var button = $('checkEmailBtn');
  if (fill)
    fill.style.width = '100%';
  if (label)
    label.textContent = 'Done';
  if (button) {
    button.textContent = 'Check Email';
    button.classList.remove('loading');
  }
  setTimeout(function () {
    var progress = $('triageProgress');
    if (progress)
      progress.classList.remove('active');
  }, 600);
};

window.__restoreActiveTab = function () {
  if (window.__activeTab)
    window.switchTab(window.__activeTab);
};
window.__updateAssistant = function (data) {
  var content = $('assistantContent');
  if (content && data && typeof data.html === 'string')
    content.innerHTML = data.html;
};
window.__updateStatus = function (data) {
  if (!data)
    return;
  var element = $(data.elementId);
  if (!element)
    return;
  element.textContent = data.message === undefined ? '' : String(data.message);
  element.className = 'setup-status' + (data.error ? ' error' : data.success ? ' success' : '');
};

// ---- digest tabs and filters ----------------------------------------------------------------

function withData(list, attribute, value) {
  for (var i = 0; i < list.length; i++) {
    if (list[i].getAttribute(attribute) === value)
      return list[i];
  }
  return null;
}

window.switchTab = function (name, scopeId) {
  var scope = (scopeId && $(scopeId)) || $('digestView') || document;
  var tabs = scope.querySelectorAll('.digest-tab');
  var panels = scope.querySelectorAll('.digest-panel');
  tabs.forEach(function (t) { t.classList.remove('active'); });
  panels.forEach(function (p) { p.classList.remove('active'); });
  name = String(name);
  tabs.forEach(function (t) { if (t.getAttribute('data-tab') === name) t.classList.add('active'); });
  panels.forEach(function (p) { if (p.getAttribute('data-tab') === name) p.classList.add('active'); });
  if (!scopeId) {
    window.__activeTab = name;
    invoke('ACTIVE_TAB', name);
    window.applyFilters();
  }
};

// Whether the rows carry the styles of a filter; without one, a tab switch touches no row.
var filtered = false;

window.applyFilters = function () {
  var view = $('digestView');
  if (!view)
    return;
  var searchField = $('digestSearch');
  var dateField = $('digestDatePicker');
  var text = searchField ? searchField.value.toLowerCase() : '';
  var date = dateField ? dateField.value : '';
  var panels = view.querySelectorAll('.digest-panel');
  var filtering = !!(text || date);
  if (!filtering && !filtered)
    return;
  filtered = filtering;
  for (var p = 0; p < panels.length; p++) {
    var panel = panels[p];
    panel.style.display = filtering ? 'block' : '';
    var rows = panel.querySelectorAll('.digest-row');
    var shownKeys = {};
    for (var r = 0; r < rows.length; r++) {
      var row = rows[r];
      // A row sent to the trash stays hidden until the page removes it.
      var show = !row.getAttribute('data-trashed');
      if (show && filtering) {
        if (text) {
          var from = (row.getAttribute('data-from') || '').toLowerCase();
          var subject = (row.getAttribute('data-subject') || '').toLowerCase();
          show = from.indexOf(text) >= 0 || subject.indexOf(text) >= 0;
        }
        if (show && date)
          show = row.getAttribute('data-datekey') === date;
      }
      row.style.display = show ? '' : 'none';
      if (show)
        shownKeys[row.getAttribute('data-datekey')] = true;
    }
    var headers = panel.querySelectorAll('.digest-date-header');
    for (var h = 0; h < headers.length; h++) {
      var key = headers[h].getAttribute('data-datekey');
      headers[h].style.display = !filtering || shownKeys[key] ? '' : 'none';
    }
  }
};

// ---- rows -----------------------------------------------------------------------------------

function rowsOf(messageId) {
  var result = [];
  var rows = document.querySelectorAll('.digest-row');
  for (var i = 0; i < rows.length; i++) {
    if (rows[i].getAttribute('data-msgid') === String(messageId))
      result.push(rows[i]);
  }
  return result;
}
function firstRow(messageId) { return rowsOf(messageId)[0] || null; }

function bucketOf(row) {
  var panel = row.closest('.digest-panel');
  return panel ? panel.getAttribute('data-tab') : '';
}

function adjustTabCount(bucket, delta) {
  var tab = withData(document.querySelectorAll('.digest-tab'), 'data-tab', bucket);
  var count = tab && tab.querySelector('.tab-count');
  if (!count)
    return;
  var value = (parseInt(count.textContent, 10) || 0) + delta;
  count.textContent = String(Math.max(0, value));
}

// The tab counts are of unread rows: only a row still unread changes them.
function countsAsUnread(row) {
  return row.classList.contains('unread') && !row.getAttribute('data-marked-read');
}

function markRowRead(row) {
  if (row.getAttribute('data-marked-read'))
    return false;
  if (countsAsUnread(row))
    adjustTabCount(bucketOf(row), -1);
  row.classList.remove('unread');
  row.classList.add('read');
  row.setAttribute('data-marked-read', '1');
  return true;
}

window.toggleRow = function (rowId, event) {
  if (event && event.target && event.target.closest
      && event.target.closest('button, select, option, input'))
    return;
  var row = $(rowId);
  if (!row)
    return;
  var panel = row.closest('.digest-panel');
  if (panel) {
    panel.querySelectorAll('.digest-row.expanded').forEach(function (other) {
      if (other !== row)
        other.classList.remove('expanded');
    });
  }
  var opened = row.classList.toggle('expanded');
  if (opened && !row.getAttribute('data-marked-read')) {
    var email = row.getAttribute('data-email');
    var id = row.getAttribute('data-msgid');
    if (email && id)
      invoke('DIGEST_MARK_READ', email, id);
    markRowRead(row);
  }
};

window.toggleStar = function (messageId, rowId, event) {
  if (event)
    event.stopPropagation();
  var row = $(rowId);
  var star = row && row.querySelector('.di-star');
  if (star) {
    var on = star.classList.toggle('starred');
    star.textContent = on ? '\u2605' : '\u2606';
  }
  invoke('DIGEST_STAR', messageId);
};

window.setSenderImportance = function (sender, importance) {
  invoke('DIGEST_SENDER', sender, importance);
  var rows = document.querySelectorAll('.digest-row');
  for (var i = 0; i < rows.length; i++) {
    var row = rows[i];
    if (row.getAttribute('data-sender') !== String(sender))
      continue;
    row.classList.remove('sender-important');
    row.classList.remove('sender-irrelevant');
    if (importance === 'important' || importance === 'irrelevant')
      row.classList.add('sender-' + importance);
    var select = row.querySelector('.detail-importance');
    if (select)
      select.value = importance;
  }
};

window.moveToBucket = function (messageId, bucket, fromNative) {
  if (!fromNative)
    invoke('DIGEST_BUCKET', messageId, bucket);
  // The digest view's row first: only its panels are "panel-<bucket>".
  var rows = rowsOf(messageId);
  var row = null;
  for (var i = 0; i < rows.length && !row; i++) {
    if (rows[i].closest('#digestView'))
      row = rows[i];
  }
  row = row || rows[0];
  if (!row)
    return;
  var from = bucketOf(row);
  if (from === bucket)
    return;
  row.classList.add('dismissing');
  setTimeout(function () {
    row.classList.remove('dismissing');
    row.classList.remove('expanded');
    var target = $('panel-' + bucket);
    var unread = countsAsUnread(row);
    if (!target) {
      row.remove();
    } else {
      var empty = target.querySelector('.digest-empty');
      if (empty && empty.textContent === 'No emails at this priority level')
        empty.remove();
      target.appendChild(row);
      var select = row.querySelector('.detail-bucket');
      if (select)
        select.value = bucket;
    }
    if (unread) {
      adjustTabCount(from, -1);
      if (target)
        adjustTabCount(bucket, 1);
    }
  }, 300);
};

window.openEmail = function (provider, message) { invoke('OPEN_EMAIL', provider, message); };

window.deleteEmail = function (provider, message) {
  var row = firstRow(message);
  var button = row && row.querySelector('.detail-action.delete');
  if (button) {
    button.textContent = '\u2026';
    button.classList.add('loading');
  }
  invoke('DIGEST_DELETE', provider, message);
};

window.__removeRow = function (messageId) {
  rowsOf(messageId).forEach(function (row) {
    if (countsAsUnread(row))
      adjustTabCount(bucketOf(row), -1);
    row.classList.add('dismissing');
    setTimeout(function () { row.remove(); }, 300);
  });
};

// ---- selection and toolbar ------------------------------------------------------------------

var selection = new Set();
window.__selectedIds = function () { return Array.from(selection); };

function updateBadge() {
  var badge = $('selectionBadge');
  if (!badge)
    return;
  badge.textContent = selection.size + ' selected';
  badge.classList.toggle('visible', selection.size > 0);
}

window.toggleSelect = function (checkbox, event) {
  if (event)
    event.stopPropagation();
  var id = checkbox.getAttribute('data-msgid');
  if (checkbox.checked)
    selection.add(id);
  else
    selection.delete(id);
  updateBadge();
};

window.toggleSelectAll = function (checked) {
  var panel = document.querySelector('.digest-panel.active');
  if (!panel)
    return;
  panel.querySelectorAll('.digest-row').forEach(function (row) {
    if (row.style.display === 'none')
      return;
    var box = row.querySelector('.di-checkbox');
    if (!box)
      return;
    box.checked = !!checked;
    window.toggleSelect(box);
  });
};

function tickedBoxes() {
  return Array.prototype.slice.call(document.querySelectorAll('.di-checkbox'))
    .filter(function (box) { return box.checked; });
}

window.markSelectedRead = function () {
  tickedBoxes().forEach(function (box) {
    var row = box.closest('.digest-row');
    if (row) {
      var email = row.getAttribute('data-email');
      var id = row.getAttribute('data-msgid');
      if (email && id)
        invoke('DIGEST_MARK_READ', email, id);
      markRowRead(row);
    }
    box.checked = false;
  });
};

window.trashSelected = function () {
  var boxes = tickedBoxes();
  if (!boxes.length)
    return;
  boxes.forEach(function (box) {
    var row = box.closest('.digest-row');
    if (row) {
      var email = row.getAttribute('data-email');
      var id = row.getAttribute('data-msgid');
      if (email && id) {
        invoke('DIGEST_DELETE', email, id);
        row.setAttribute('data-trashed', '1');
        row.style.display = 'none';
      }
    }
    box.checked = false;
  });
  var all = $('digestSelectAll');
  if (all)
    all.checked = false;
};

// ---- meeting form ---------------------------------------------------------------------------

function pad(n) { return (n < 10 ? '0' : '') + n; }
function localDate(d) { return d.getFullYear() + '-' + pad(d.getMonth() + 1) + '-' + pad(d.getDate()); }

window.closeCalendarForm = function () {
  var overlay = $('calendarFormOverlay');
  if (overlay)
    overlay.remove();
};

function labelled(form, text, control) {
  var wrap = document.createElement('div');
  wrap.className = 'ns-field';
  var label = document.createElement('label');
  label.textContent = text;
  wrap.appendChild(label);
  wrap.appendChild(control);
  form.appendChild(wrap);
  return control;
}

window.openCalendarForm = function (rowId) {
  window.closeCalendarForm();
  var row = $(rowId);
  if (!row)
    return;
  var subject = row.getAttribute('data-subject') || 'Meeting';
  var provider = row.getAttribute('data-email') || '';
  var texts = [row.getAttribute('data-sender') || '', row.getAttribute('data-to') || '',
               row.getAttribute('data-cc') || ''].join(' ');
  var connected = (Array.isArray(window.__connectedAccounts) ? window.__connectedAccounts : [])
    .map(function (a) { return String(a).toLowerCase(); });
  var attendees = [];
  (texts.match(/[\w.+-]+@[\w-]+(\.[\w-]+)+/g) || []).forEach(function (address) {
    address = address.toLowerCase();
    if (attendees.indexOf(address) < 0 && connected.indexOf(address) < 0)
      attendees.push(address);
  });

  var start = new Date(window.__assistantNow().getTime() + 3600000);
  if (start.getMinutes() < 30) {
    start.setMinutes(30, 0, 0);
  } else {
    start.setMinutes(0, 0, 0);
    start = new Date(start.getTime() + 3600000);
  }

  var overlay = document.createElement('div');
  overlay.id = 'calendarFormOverlay';
  overlay.className = 'cal-overlay';
  overlay.addEventListener('click', function (e) {
    if (e.target === overlay)
      window.closeCalendarForm();
  });
  var form = document.createElement('div');
  form.className = 'cal-form';
  overlay.appendChild(form);
  var title = document.createElement('h3');
  title.textContent = 'Schedule Meeting';
  form.appendChild(title);

  var account = document.createElement('select');
  account.id = 'calAccount';
  (Array.isArray(window.__connectedAccounts) ? window.__connectedAccounts : []).forEach(function (a) {
    var option = document.createElement('option');
    option.value = String(a);
    option.textContent = String(a);
    if (String(a).toLowerCase() === provider.toLowerCase())
      option.selected = true;
    account.appendChild(option);
  });
  labelled(form, 'Calendar Account', account);
  var titleField = document.createElement('input');
  titleField.id = 'calTitle';
  titleField.value = subject;
  labelled(form, 'Title', titleField);
  var dateField = document.createElement('input');
  dateField.type = 'date';
  dateField.id = 'calDate';
  dateField.value = localDate(start);
  labelled(form, 'Date', dateField);
  var startField = document.createElement('input');
  startField.type = 'time';
  startField.id = 'calStart';
  startField.value = pad(start.getHours()) + ':' + pad(start.getMinutes());
  labelled(form, 'Start', startField);
  var duration = document.createElement('select');
  duration.id = 'calDuration';
  [[15, '15 min'], [30, '30 min'], [45, '45 min'], [60, '1 hour'], [75, '1h 15m'],
   [90, '1h 30m'], [105, '1h 45m'], [120, '2 hours']].forEach(function (d) {
    var option = document.createElement('option');
    option.value = String(d[0]);
    option.textContent = d[1];
    if (d[0] === 60)
      option.selected = true;
    duration.appendChild(option);
  });
  labelled(form, 'Duration', duration);

  var chips = document.createElement('div');
  chips.id = 'calAttendeeList';
  function addChip(address) {
    address = String(address).trim().toLowerCase();
    if (address.indexOf('@') < 1)
      return;
    var present = Array.prototype.some.call(chips.querySelectorAll('.cal-attendee-chip'),
      function (c) { return c.getAttribute('data-address') === address; });
    if (present)
      return;
    var chip = document.createElement('span');
    chip.className = 'cal-attendee-chip';
    chip.setAttribute('data-address', address);
    chip.appendChild(document.createTextNode(address));
    var remove = document.createElement('button');
    remove.type = 'button';
    remove.textContent = '\u00D7';
    remove.addEventListener('click', function () { chip.remove(); });
    chip.appendChild(remove);
    chips.appendChild(chip);
  }
  attendees.forEach(addChip);
  labelled(form, 'Attendees', chips);
  var adder = document.createElement('div');
  var newAttendee = document.createElement('input');
  newAttendee.id = 'calNewAttendee';
  newAttendee.placeholder = 'Add email...';
  function addEntered() {
    addChip(newAttendee.value);
    newAttendee.value = '';
  }
  newAttendee.addEventListener('keydown', function (e) {
    if (e.key === 'Enter') {
      e.preventDefault();
      addEntered();
    }
  });
  adder.appendChild(newAttendee);
  adder.appendChild(makeButton('Add', 'btn', addEntered));
  form.appendChild(adder);
  var meetLabel = document.createElement('label');
  var meet = document.createElement('input');
  meet.type = 'checkbox';
  meet.id = 'calMeet';
  meet.checked = true;
  meetLabel.appendChild(meet);
  meetLabel.appendChild(document.createTextNode(' Include Google Meet link'));
  form.appendChild(meetLabel);
  var actions = document.createElement('div');
  actions.className = 'ns-actions';
  actions.appendChild(makeButton('Cancel', 'btn', function () { window.closeCalendarForm(); }));
  actions.appendChild(makeButton('Schedule', 'btn btn-primary',
                                 function () { window.submitCalendarForm(); }));
  form.appendChild(actions);
  document.body.appendChild(overlay);
  setTimeout(function () { titleField.focus(); }, 100);
};

function usDate(dateText) {
  var parts = dateText.split('-');
  var d = new Date(Number(parts[0]), Number(parts[1]) - 1, Number(parts[2]));
  return d.toLocaleDateString('en-US', { weekday: 'long', month: 'long', day: 'numeric' });
}
function usTime(minutes) {
  minutes = ((minutes % 1440) + 1440) % 1440;
  var h = Math.floor(minutes / 60);
  var m = minutes % 60;
  return ((h % 12) || 12) + ':' + pad(m) + ' ' + (h < 12 ? 'AM' : 'PM');
}

window.submitCalendarForm = function () {
  if (window.__chatBusy && window.__chatBusy())
    return;
  var date = ($('calDate') || {}).value || '';
  var start = ($('calStart') || {}).value || '';
  if (!date || !start) {
    alert('Please fill in date and time.');
    return;
  }
  var title = ($('calTitle') || {}).value || '';
  var duration = parseInt(($('calDuration') || {}).value, 10) || 60;
  var account = ($('calAccount') || {}).value || '';
  var parts = start.split(':');
  var startMinutes = Number(parts[0]) * 60 + Number(parts[1]);
  var message = 'Create a calendar event: "' + title + '" on ' + usDate(date) + ' from '
    + usTime(startMinutes) + ' to ' + usTime(startMinutes + duration) + '.';
  var chips = Array.prototype.map.call(document.querySelectorAll('#calAttendeeList .cal-attendee-chip'),
    function (c) { return c.getAttribute('data-address'); });
  if (chips.length)
    message += ' Attendees: ' + chips.join(', ') + '.';
  if (($('calMeet') || {}).checked)
    message += ' Include Google Meet.';
  if (account)
    message += ' Use account ' + account + '.';
  message += ' Go ahead and create it \u2014 no need to confirm.';
  window.closeCalendarForm();
  if (window.addChatMessage)
    window.addChatMessage('user', message);
  if (window.__chatSend)
    window.__chatSend(message, [], []);
};

// ---- delegated listeners --------------------------------------------------------------------

function rowAction(button, row) {
  var provider = row.getAttribute('data-email') || '';
  var message = row.getAttribute('data-msgid') || '';
  switch (button.getAttribute('data-row-act')) {
  case 'open': window.openEmail(provider, message); break;
  case 'schedule': window.openCalendarForm(row.id); break;
  case 'saveAll': window.saveAllAttachments(provider, message); break;
  case 'delete': window.deleteEmail(provider, message); break;
  }
}

var actions = {
  toggleSearchInfo: function (el) { window.toggleSearchInfo(el); },
  disconnectEmail: function (el) { window.disconnectEmail(el.getAttribute('data-email') || ''); },
  connectProfile: function (el) { window.connectProfile(el.getAttribute('data-profile-id') || ''); },
  showTasksSubTab: function (el) {
    if (typeof window.showTasksSubTab === 'function')
      window.showTasksSubTab(el.getAttribute('data-arg'), el);
  }
};

// Escape closes the uppermost box: a form or the Drive picker can sit on the New Search box.
document.addEventListener('keydown', function (event) {
  if (event.key !== 'Escape' || event.defaultPrevented)
    return;
  // The meeting and task forms exist only while shown.
  if ($('calendarFormOverlay')) {
    event.preventDefault();
    window.closeCalendarForm();
    return;
  }
  var boxes = [
    ['drivePickerOverlay', window.closeDriveFolderPicker],
    ['newSearchOverlay', window.closeNewSearch],
    ['assistantSettingsOverlay', window.closeAssistantSettings]
  ];
  for (var i = 0; i < boxes.length; ++i) {
    var overlay = $(boxes[i][0]);
    if (overlay && overlay.classList.contains('active')) {
      event.preventDefault();
      boxes[i][1]();
      return;
    }
  }
});

document.addEventListener('click', function (event) {
  var target = event.target;
  if (!target || !target.closest)
    return;
  if (!target.closest('.search-dropdown-wrap'))
    window.closeSearchDropdown();

  if (target.id === 'assistantSettingsOverlay') { window.closeAssistantSettings(); return; }
  if (target.id === 'drivePickerOverlay') { window.closeDriveFolderPicker(); return; }
  if (target.id === 'newSearchOverlay') { window.closeNewSearch(); return; }

  var menuButton = target.closest('.search-rerun-btn, .search-delete-btn');
  if (menuButton) {
    event.stopPropagation();
    var menuItem = menuButton.closest('.search-menu-item');
    var searchId = menuItem ? menuItem.getAttribute('data-search-id') : '';
    if (menuButton.classList.contains('search-rerun-btn')) {
      invoke('RERUN_SEARCH', searchId);
    } else {
      if (!confirm('Delete this saved search?'))
        return;
      invoke('DELETE_SEARCH', searchId);
      if (menuItem)
        menuItem.remove();
    }
    window.closeSearchDropdown();
    return;
  }
  var item = target.closest('.search-menu-item');
  if (item) {
    window.showSearchView(item.getAttribute('data-search-id'));
    return;
  }

  var row = target.closest('.digest-row');
  if (row) {
    if (target.closest('.di-checkbox')) {
      window.toggleSelect(target.closest('.di-checkbox'), event);
      return;
    }
    if (target.closest('.di-star')) {
      window.toggleStar(row.getAttribute('data-msgid') || '', row.id, event);
      return;
    }
    var save = target.closest('.att-save-btn');
    if (save) {
      if (!save.disabled && !save.classList.contains('saved'))
        window.saveAttachmentToDrive(row.getAttribute('data-email') || '',
                                     row.getAttribute('data-msgid') || '',
                                     save.getAttribute('data-att-id') || '',
                                     save.getAttribute('data-filename') || '',
                                     save.getAttribute('data-mime') || '');
      return;
    }
    var act = target.closest('[data-row-act]');
    if (act) {
      rowAction(act, row);
      return;
    }
    if (target.closest('.digest-row-summary'))
      window.toggleRow(row.id, event);
    return;
  }

  var tab = target.closest('.digest-tab');
  if (tab) {
    var view = tab.closest('.left-view');
    var scoped = view && view.id && view.id.indexOf('searchView-') === 0;
    window.switchTab(tab.getAttribute('data-tab') || '', scoped ? view.id : undefined);
    return;
  }

  var actor = target.closest('[data-act]');
  if (!actor)
    return;
  var name = actor.getAttribute('data-act');
  if (actions[name]) {
    actions[name](actor, event);
  } else if (typeof window[name] === 'function') {
    window[name]();
  }
});

document.addEventListener('change', function (event) {
  var target = event.target;
  if (!target || !target.closest)
    return;
  if (target.id === 'digestSelectAll') { window.toggleSelectAll(target.checked); return; }
  if (target.id === 'digestDatePicker') { window.applyFilters(); return; }
  if (target.id === 'nsType') { window.nsTypeChanged(); return; }
  if (target.id === 'drivePickerAccount') { window.drivePickerAccountChanged(); return; }
  var row = target.closest('.digest-row');
  if (!row)
    return;
  if (target.classList.contains('detail-bucket'))
    window.moveToBucket(row.getAttribute('data-msgid') || '', target.value);
  else if (target.classList.contains('detail-importance'))
    window.setSenderImportance(row.getAttribute('data-sender') || '', target.value);
});

document.addEventListener('input', function (event) {
  if (event.target && event.target.id === 'digestSearch')
    window.applyFilters();
});

document.addEventListener('mouseover', function (event) {
  var item = event.target && event.target.closest && event.target.closest('.search-menu-item');
  if (item && !item.contains(event.relatedTarget))
    window.showSearchPopover(item);
});
document.addEventListener('mouseout', function (event) {
  var item = event.target && event.target.closest && event.target.closest('.search-menu-item');
  if (item && !item.contains(event.relatedTarget))
    window.hideSearchPopover();
});
})();
