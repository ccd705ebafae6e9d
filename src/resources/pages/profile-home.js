'use strict';

// Every command goes through the page bridge; without it the page only shows.
function tsvSend(name) {
  var client = window.CefViewClient;
  if (!client || typeof client.invoke !== 'function')
    return;
  client.invoke.apply(client, Array.prototype.slice.call(arguments));
}

var tsvSaveTimer = null;
var tsvSavedKey = 'tsvProfileSavedAt';

function tsvShowSaved(remainingMs) {
  var button = document.getElementById('profileSaveBtn');
  var status = document.getElementById('profileSaveStatus');
  if (button)
    button.textContent = 'Saved';
  if (status) {
    status.textContent = '\u2713 Changes saved';
    status.classList.add('visible');
  }
  clearTimeout(tsvSaveTimer);
  tsvSaveTimer = setTimeout(function () {
    tsvSaveTimer = null;
    if (button)
      button.textContent = 'Save Changes';
    if (status)
      status.classList.remove('visible');
  }, remainingMs);
}

function saveProfile() {
  var nameInput = document.getElementById('profileName');
  var emailInput = document.getElementById('profileEmail');
  if (nameInput) {
    var name = nameInput.value.trim();
    if (name)
      tsvSend('PROFILE_NAME', name);
  }
  // A changed address makes the native side reload this page: the note survives the reload.
  try {
    sessionStorage.setItem(tsvSavedKey, String(Date.now()));
  } catch (e) {
  }
  if (emailInput)
    tsvSend('PROFILE_EMAIL', emailInput.value.trim());
  tsvShowSaved(2000);
}

function deleteProfile() {
  if (confirm('Delete this profile? This cannot be undone.'))
    tsvSend('PROFILE_DELETE');
}

window.__updateProfile = function (data) {
  if (!data)
    return;
  var nameInput = document.getElementById('profileName');
  var emailInput = document.getElementById('profileEmail');
  if (nameInput && data.name)
    nameInput.value = data.name;
  if (emailInput && data.email)
    emailInput.value = data.email;
};

(function () {
  var nameInput = document.getElementById('profileName');
  if (nameInput) {
    var nameTimer = null;
    nameInput.addEventListener('input', function () {
      clearTimeout(nameTimer);
      nameTimer = setTimeout(function () {
        nameTimer = null;
        tsvSend('PROFILE_NAME', nameInput.value.trim());
      }, 400);
    });
  }

  var swatches = Array.prototype.slice.call(document.querySelectorAll('.color-swatch'));
  swatches.forEach(function (swatch) {
    swatch.addEventListener('click', function () {
      if (swatch.classList.contains('used'))
        return;
      swatches.forEach(function (other) { other.classList.remove('selected'); });
      swatch.classList.add('selected');
      tsvSend('PROFILE_COLOR', swatch.getAttribute('data-color') || '');
    });
  });

  var saveButton = document.getElementById('profileSaveBtn');
  if (saveButton)
    saveButton.addEventListener('click', function () { saveProfile(); });
  var deleteButton = document.getElementById('profileDeleteBtn');
  if (deleteButton)
    deleteButton.addEventListener('click', function () { deleteProfile(); });

  try {
    var savedAt = Number(sessionStorage.getItem(tsvSavedKey) || 0);
    sessionStorage.removeItem(tsvSavedKey);
    var age = Date.now() - savedAt;
    if (savedAt > 0 && age >= 0 && age < 2000)
      tsvShowSaved(2000 - age);
  } catch (e) {
  }

  // Reordering by pointer events: no native drag and drop, so no drag image and no drop of
  // files or links onto the list.
  var list = document.getElementById('appOrderList');
  if (!list)
    return;
  var drag = null;

  function clearIndicator() {
    Array.prototype.forEach.call(list.querySelectorAll('.drop-before, .drop-after'),
                                 function (row) {
                                   row.classList.remove('drop-before');
                                   row.classList.remove('drop-after');
                                 });
  }

  function endDrag(commit) {
    if (!drag)
      return;
    var state = drag;
    drag = null;
    state.row.classList.remove('dragging');
    clearIndicator();
    try {
      list.releasePointerCapture(state.pointerId);
    } catch (e) {
    }
    if (!commit || !state.started || !state.target)
      return;
    if (state.before)
      list.insertBefore(state.row, state.target);
    else
      list.insertBefore(state.row, state.target.nextSibling);
    var ids = Array.prototype.map.call(list.querySelectorAll('.app-item'), function (row) {
      return row.getAttribute('data-app-id') || '';
    });
    tsvSend('PROFILE_APP_REORDER', JSON.stringify(ids));
  }

  list.addEventListener('pointerdown', function (event) {
    if (event.button !== 0 || drag)
      return;
    var row = event.target.closest ? event.target.closest('.app-item') : null;
    if (!row || row.parentNode !== list)
      return;
    drag = {row: row, pointerId: event.pointerId, x: event.clientX, y: event.clientY,
            started: false, target: null, before: false};
    try {
      list.setPointerCapture(event.pointerId);
    } catch (e) {
    }
    event.preventDefault();
  });

  list.addEventListener('pointermove', function (event) {
    if (!drag || event.pointerId !== drag.pointerId)
      return;
    if (!drag.started) {
      var dx = event.clientX - drag.x;
      var dy = event.clientY - drag.y;
      if (Math.sqrt(dx * dx + dy * dy) < 4)
        return;
      drag.started = true;
      drag.row.classList.add('dragging');
    }
    var target = null;
    var before = false;
    var rows = list.querySelectorAll('.app-item');
    for (var i = 0; i < rows.length; ++i) {
      if (rows[i] === drag.row)
        continue;
      var box = rows[i].getBoundingClientRect();
      if (event.clientY >= box.top && event.clientY <= box.bottom) {
        target = rows[i];
        before = event.clientY < box.top + box.height / 2;
        break;
      }
    }
    if (target === drag.target && before === drag.before)
      return;
    clearIndicator();
    if (target)
      target.classList.add(before ? 'drop-before' : 'drop-after');
    drag.target = target;
    drag.before = before;
  });

  list.addEventListener('pointerup', function (event) {
    if (drag && event.pointerId === drag.pointerId)
      endDrag(true);
  });
  list.addEventListener('pointercancel', function (event) {
    if (drag && event.pointerId === drag.pointerId)
      endDrag(false);
  });
})();
