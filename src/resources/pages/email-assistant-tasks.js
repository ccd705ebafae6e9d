// The Tasks view (the task templates, today's events and tasks, the task form and the buttons
// that hand scheduling to the chat) and the settings' meeting reminder chips. Every text is put
// in as a text node; controls carry ids in data attributes read by the listeners at the end.
(function () {
'use strict';

function $(id) { return document.getElementById(id); }
function invoke() {
  var send = window.__assistantInvoke || function () {};
  send.apply(null, arguments);
}
function now() { return window.__assistantNow ? window.__assistantNow() : new Date(); }
function pad(n) { return (n < 10 ? '0' : '') + n; }
function localDate(d) { return d.getFullYear() + '-' + pad(d.getMonth() + 1) + '-' + pad(d.getDate()); }
function el(tag, className, text) {
  var e = document.createElement(tag);
  if (className)
    e.className = className;
  if (text !== undefined && text !== null)
    e.textContent = String(text);
  return e;
}

var DAY_NAMES = ['Sun', 'Mon', 'Tue', 'Wed', 'Thu', 'Fri', 'Sat'];
var templates = [];
var events = [];
var alarmMinutes = [15, 10, 5, 1];

window.formatTime12 = function (time) {
  if (!time)
    return '';
  var parts = String(time).split(':');
  var h = parseInt(parts[0], 10);
  if (isNaN(h))
    return '';
  return ((h % 12) || 12) + ':' + (parts[1] || '00') + ' ' + (h < 12 ? 'AM' : 'PM');
};

function minutesOf(task) {
  var m = parseInt(task && task.durationMinutes, 10);
  return m > 0 ? m : 60;
}

window.__taskDurationLabel = function (minutes) {
  minutes = minutes > 0 ? minutes : 60;
  if (minutes < 60)
    return minutes + 'm';
  var hours = Math.floor(minutes / 60);
  return minutes % 60 === 0 ? hours + 'h' : hours + 'h ' + (minutes % 60) + 'm';
};

function unscheduledLabel(minutes) {
  return minutes >= 60 ? (minutes / 60) + 'h' : minutes + 'm';
}

function defaultAccount() { return window.__defaultCalendarAccount || ''; }

// The link with the default account's sign-in chosen, when one is set.
window.__calendarLinkFor = function (link, account) {
  if (!account)
    return link;
  return link + (link.indexOf('?') >= 0 ? '&' : '?') + 'authuser=' + encodeURIComponent(account);
};

function todaysTasks() {
  var weekday = now().getDay();
  return templates.filter(function (t) {
    var days = Array.isArray(t.days) ? t.days : [];
    return t.active !== false && (days.length === 0 || days.indexOf(weekday) >= 0);
  });
}

function findTemplate(id) {
  for (var i = 0; i < templates.length; i++) {
    if (String(templates[i].id) === String(id))
      return templates[i];
  }
  return null;
}

function minutesOfDay(time) {
  var parts = String(time || '').split(':');
  if (parts.length < 2)
    return NaN;
  return parseInt(parts[0], 10) * 60 + parseInt(parts[1], 10);
}

// ---- drawing ----------------------------------------------------------------------------------

function renderTemplates() {
  var list = $('tasksTemplateList');
  if (!list)
    return;
  list.textContent = '';
  templates.forEach(function (t) {
    var card = el('div', 'task-template-card' + (t.active === false ? ' inactive' : ''));
    card.setAttribute('data-task-id', String(t.id || ''));
    card.appendChild(el('div', 'task-name', t.name));
    var meta = window.__taskDurationLabel(minutesOf(t));
    if (t.preferredTime)
      meta += ' @ ' + window.formatTime12(t.preferredTime);
    card.appendChild(el('div', 'task-meta', meta));
    var days = (Array.isArray(t.days) ? t.days : []).map(function (d) { return DAY_NAMES[d] || ''; });
    card.appendChild(el('div', 'task-days', days.join(', ')));
    if (t.calendarAccount)
      card.appendChild(el('div', 'task-account', t.calendarAccount));
    var actions = el('div', 'task-actions');
    var label = el('label', 'task-active');
    var box = el('input');
    box.type = 'checkbox';
    box.checked = t.active !== false;
    box.setAttribute('data-task-act', 'active');
    label.appendChild(box);
    label.appendChild(document.createTextNode(' Active'));
    actions.appendChild(label);
    var edit = el('button', 'btn', 'Edit');
    edit.type = 'button';
    edit.setAttribute('data-task-act', 'edit');
    actions.appendChild(edit);
    var del = el('button', 'btn', 'Delete');
    del.type = 'button';
    del.setAttribute('data-task-act', 'delete');
    actions.appendChild(del);
    card.appendChild(actions);
    list.appendChild(card);
  });
}

function eventDuration(ev) {
  var start = minutesOfDay(ev.startTime);
  var end = minutesOfDay(ev.endTime);
  if (isNaN(start) || isNaN(end))
    return 60;
  var length = end - start;
  return length > 0 ? length : length + 1440;
}

function renderToday() {
  var list = $('tasksTodayList');
  if (!list)
    return;
  list.textContent = '';
  var tasks = todaysTasks();
  if (!tasks.length && !events.length) {
    list.appendChild(el('div', 'tasks-empty', 'No tasks for today.'));
    return;
  }
  var summaries = events.map(function (ev) { return String(ev.summary || '').toLowerCase(); });
  events.forEach(function (ev) {
    var card = el('div', 'task-today-card');
    card.setAttribute('data-event-id', String(ev.id || ''));
    card.setAttribute('data-duration', String(eventDuration(ev)));
    card.appendChild(el('div', 'task-name', ev.summary));
    if (ev.startTime) {
      var when = window.formatTime12(ev.startTime);
      if (ev.endTime)
        when += ' \u2013 ' + window.formatTime12(ev.endTime);
      card.appendChild(el('div', 'task-meta', when));
    }
    var time = el('input', 'task-time-input');
    time.type = 'time';
    time.title = 'Change time';
    time.value = ev.startTime || '';
    card.appendChild(time);
    if (ev.htmlLink) {
      var cal = el('button', 'task-icon-btn');
      cal.type = 'button';
      cal.title = 'Open in Calendar';
      cal.textContent = '\uD83D\uDCC5';
      cal.setAttribute('data-task-act', 'calendar');
      cal.setAttribute('data-link', window.__calendarLinkFor(String(ev.htmlLink), defaultAccount()));
      card.appendChild(cal);
    }
    var del = el('button', 'task-icon-btn');
    del.type = 'button';
    del.title = 'Delete';
    del.textContent = '\uD83D\uDDD1';
    del.setAttribute('data-task-act', 'deleteEvent');
    card.appendChild(del);
    list.appendChild(card);
  });
  tasks.forEach(function (t) {
    if (summaries.indexOf(String(t.name || '').toLowerCase()) >= 0)
      return;
    var card = el('div', 'task-today-card unscheduled');
    card.appendChild(el('div', 'task-name', t.name));
    card.appendChild(el('div', 'task-meta',
                        'Not yet scheduled (' + unscheduledLabel(minutesOf(t)) + ')'));
    list.appendChild(card);
  });
}

window.__loadTaskTemplates = function (list) {
  templates = Array.isArray(list) ? list : [];
  renderTemplates();
  renderToday();
};
window.__loadTodayEvents = function (list) {
  events = Array.isArray(list) ? list : [];
  renderToday();
};

window.showTasksView = function () {
  document.querySelectorAll('.left-view').forEach(function (v) { v.classList.remove('active'); });
  document.querySelectorAll('.view-btn').forEach(function (b) { b.classList.remove('active'); });
  var view = $('tasksView');
  if (view)
    view.classList.add('active');
  var button = $('btnTasks');
  if (button)
    button.classList.add('active');
  if (window.closeSearchDropdown)
    window.closeSearchDropdown();
  renderTemplates();
  renderToday();
};

window.showTasksSubTab = function (tab, button) {
  document.querySelectorAll('.tasks-subtab').forEach(function (b) { b.classList.remove('active'); });
  if (button)
    button.classList.add('active');
  var today = $('tasksToday');
  var list = $('tasksTemplates');
  if (today)
    today.style.display = tab === 'today' ? '' : 'none';
  if (list)
    list.style.display = tab === 'templates' ? '' : 'none';
};

// ---- the task form ----------------------------------------------------------------------------

function field(form, text, control, hint) {
  var wrap = el('div', 'ns-field');
  var label = el('label', null, text);
  if (hint)
    label.appendChild(el('span', 'ns-hint', ' (' + hint + ')'));
  wrap.appendChild(label);
  wrap.appendChild(control);
  form.appendChild(wrap);
}

window.openTaskForm = function (editId) {
  if (window.closeCalendarForm)
    window.closeCalendarForm();
  var old = $('calendarFormOverlay');
  if (old)
    old.remove();
  var task = editId ? findTemplate(editId) : null;
  var overlay = el('div', 'cal-overlay');
  overlay.id = 'calendarFormOverlay';
  overlay.addEventListener('click', function (e) {
    if (e.target === overlay)
      overlay.remove();
  });
  var form = el('div', 'cal-form');
  form.appendChild(el('h3', null, task ? 'Edit Task' : 'New Task'));

  var name = el('input');
  name.id = 'taskName';
  name.type = 'text';
  name.placeholder = 'e.g., Morning workout';
  name.value = task ? (task.name || '') : '';
  field(form, 'Task Name', name);

  var duration = el('select');
  duration.id = 'taskDuration';
  var chosen = task ? minutesOf(task) : 60;
  [[15, '15 min'], [30, '30 min'], [45, '45 min'], [60, '1 hour'], [90, '1h 30m'], [120, '2 hours']]
    .forEach(function (o) {
      var option = el('option', null, o[1]);
      option.value = String(o[0]);
      option.selected = o[0] === chosen;
      duration.appendChild(option);
    });
  field(form, 'Duration', duration);

  var time = el('input');
  time.id = 'taskPreferredTime';
  time.type = 'time';
  time.value = task ? (task.preferredTime || '') : '';
  field(form, 'Preferred Time', time, 'optional');

  var days = el('div', 'task-days-picker');
  days.id = 'taskDays';
  var ticked = task && Array.isArray(task.days) ? task.days : [];
  DAY_NAMES.forEach(function (dayName, i) {
    var label = el('label');
    var box = el('input');
    box.type = 'checkbox';
    box.value = String(i);
    box.checked = ticked.indexOf(i) >= 0;
    label.appendChild(box);
    label.appendChild(document.createTextNode(' ' + dayName));
    days.appendChild(label);
  });
  field(form, 'Days', days);

  var note = el('input');
  note.id = 'taskNotification';
  note.type = 'text';
  note.placeholder = 'e.g., Go walk the dog';
  note.value = task ? (task.notificationText || '') : '';
  field(form, 'Notification Message', note, 'what to say aloud');

  var account = el('select');
  account.id = 'taskAccount';
  var none = el('option', null, 'Default');
  none.value = '';
  account.appendChild(none);
  (Array.isArray(window.__connectedAccounts) ? window.__connectedAccounts : []).forEach(function (a) {
    var option = el('option', null, a);
    option.value = String(a);
    option.selected = !!task && task.calendarAccount === String(a);
    account.appendChild(option);
  });
  field(form, 'Calendar Account', account);

  var buttons = el('div', 'cal-form-buttons');
  var cancel = el('button', 'btn', 'Cancel');
  cancel.type = 'button';
  cancel.addEventListener('click', function () { overlay.remove(); });
  var save = el('button', 'btn primary', 'Save');
  save.type = 'button';
  save.addEventListener('click', function () { window.saveTaskForm(editId || ''); });
  buttons.appendChild(cancel);
  buttons.appendChild(save);
  form.appendChild(buttons);
  overlay.appendChild(form);
  document.body.appendChild(overlay);
  setTimeout(function () { name.focus(); }, 100);
};
window.editTask = function (id) { window.openTaskForm(id); };

window.saveTaskForm = function (editId) {
  var name = (($('taskName') || {}).value || '').trim();
  if (!name)
    return;
  var days = [];
  document.querySelectorAll('#taskDays input[type=checkbox]').forEach(function (box) {
    if (box.checked)
      days.push(parseInt(box.value, 10));
  });
  if (!days.length)
    days = [0, 1, 2, 3, 4, 5, 6];
  invoke('TASK_SAVE', JSON.stringify({
    id: editId || '',
    name: name,
    durationMinutes: parseInt(($('taskDuration') || {}).value, 10) || 60,
    days: days,
    calendarAccount: ($('taskAccount') || {}).value || '',
    preferredTime: ($('taskPreferredTime') || {}).value || '',
    notificationText: (($('taskNotification') || {}).value || '').trim(),
    active: true
  }));
  var overlay = $('calendarFormOverlay');
  if (overlay)
    overlay.remove();
};

window.deleteTask = function (id) {
  if (confirm('Delete this task template?'))
    invoke('TASK_DELETE', String(id));
};

window.toggleTaskActive = function (id, active) {
  var t = findTemplate(id);
  if (!t)
    return;
  t.active = !!active;
  invoke('TASK_SAVE', JSON.stringify({
    id: t.id, name: t.name, durationMinutes: t.durationMinutes, days: t.days,
    calendarAccount: t.calendarAccount, preferredTime: t.preferredTime,
    notificationText: t.notificationText, active: !!active
  }));
  renderTemplates();
  renderToday();
};

// ---- handing work to the chat -----------------------------------------------------------------

function chatPayload(message) {
  return JSON.stringify({ message: message, selectedIds: [], images: [], activeSearchId: null });
}
function say(message) {
  if (window.addChatMessage)
    window.addChatMessage('user', message);
}
// Through the chat's own sender, which puts the chat into its busy state.
function sendBusy(message) {
  say(message);
  if (!window.__chatSend) {
    invoke('ASSISTANT_CHAT', chatPayload(message));
    return;
  }
  // The tasks view's messages name no saved search.
  var search = window.__activeSearchId;
  window.__activeSearchId = null;
  window.__chatSend(message, [], []);
  window.__activeSearchId = search;
}

window.moveTaskEvent = function (id, time, duration) {
  if (!id || !time)
    return;
  var start = minutesOfDay(time);
  if (isNaN(start))
    return;
  var end = (start + (parseInt(duration, 10) > 0 ? parseInt(duration, 10) : 60)) % 1440;
  var endTime = pad(Math.floor(end / 60)) + ':' + pad(end % 60);
  var day = localDate(now());
  var message = 'Move event "' + id + '" to ' + window.formatTime12(time)
    + '. Use update_event with start ' + day + 'T' + time + ':00 and end ' + day + 'T'
    + endTime + ':00.';
  say(message);
  invoke('ASSISTANT_CHAT', chatPayload(message));
};

window.deleteTaskEvent = function (id) {
  if (!id)
    return;
  sendBusy('Delete the calendar event with id "' + id + '" from account ' + defaultAccount()
           + '. Go ahead \u2014 no need to confirm.');
};

window.rescheduleToday = function () {
  if (window.__chatBusy && window.__chatBusy())
    return;
  var tasks = todaysTasks();
  if (!tasks.length) {
    if (window.addChatMessage)
      window.addChatMessage('system', 'No active tasks configured for today.');
    return;
  }
  var list = tasks.map(function (t) {
    var text = t.name + ' (' + minutesOf(t) + ' min)';
    if (t.preferredTime)
      text += ' (preferred: ' + window.formatTime12(t.preferredTime) + ')';
    return text;
  }).join(', ');
  sendBusy('Schedule today\'s tasks. Reload the calendar to make sure it\'s fresh. '
           + 'If a task already exists on today\'s calendar, skip it. Otherwise, create it. '
           + 'Do not confirm \u2014 just do it. Tasks: ' + list + '.');
};

// ---- reminder chips ---------------------------------------------------------------------------

function renderAlarms() {
  var box = $('alarmTimes');
  if (!box)
    return;
  alarmMinutes.sort(function (a, b) { return b - a; });
  box.textContent = '';
  alarmMinutes.forEach(function (m) {
    var chip = el('span', 'alarm-chip', m + ' min ');
    var remove = el('button', 'alarm-remove');
    remove.type = 'button';
    remove.textContent = '\u00D7';
    remove.setAttribute('data-alarm-remove', String(m));
    chip.appendChild(remove);
    box.appendChild(chip);
  });
}
function sendAlarms() { invoke('ALARM_SETTINGS', JSON.stringify(alarmMinutes)); }

window.addAlarmTime = function () {
  var value = parseInt(($('alarmNewMinutes') || {}).value, 10);
  if (isNaN(value) || alarmMinutes.indexOf(value) >= 0)
    return;
  alarmMinutes.push(value);
  renderAlarms();
  sendAlarms();
};
window.removeAlarmTime = function (minutes) {
  alarmMinutes = alarmMinutes.filter(function (m) { return m !== minutes; });
  renderAlarms();
  sendAlarms();
};
window.__loadAlarmSettings = function (list) {
  alarmMinutes = (Array.isArray(list) ? list : []).filter(function (m) {
    return typeof m === 'number';
  });
  renderAlarms();
};

// ---- listeners --------------------------------------------------------------------------------

document.addEventListener('click', function (event) {
  var target = event.target;
  if (!target || !target.closest)
    return;
  var remover = target.closest('[data-alarm-remove]');
  if (remover) {
    window.removeAlarmTime(parseInt(remover.getAttribute('data-alarm-remove'), 10));
    return;
  }
  var act = target.closest('button[data-task-act]');
  if (!act)
    return;
  var card = act.closest('.task-template-card');
  var todayCard = act.closest('.task-today-card');
  switch (act.getAttribute('data-task-act')) {
  case 'edit': if (card) window.editTask(card.getAttribute('data-task-id')); break;
  case 'delete': if (card) window.deleteTask(card.getAttribute('data-task-id')); break;
  case 'calendar':
    if (window.openCalendarPopup)
      window.openCalendarPopup(act.getAttribute('data-link') || '', defaultAccount());
    break;
  case 'deleteEvent':
    if (todayCard) window.deleteTaskEvent(todayCard.getAttribute('data-event-id'));
    break;
  }
});

document.addEventListener('change', function (event) {
  var target = event.target;
  if (!target || !target.closest)
    return;
  if (target.getAttribute('data-task-act') === 'active') {
    var card = target.closest('.task-template-card');
    if (card)
      window.toggleTaskActive(card.getAttribute('data-task-id'), target.checked);
    return;
  }
  if (target.classList.contains('task-time-input')) {
    var today = target.closest('.task-today-card');
    if (today)
      window.moveTaskEvent(today.getAttribute('data-event-id'), target.value,
                           parseInt(today.getAttribute('data-duration'), 10));
  }
});

document.addEventListener('DOMContentLoaded', renderAlarms);
if (document.readyState !== 'loading')
  renderAlarms();
})();
