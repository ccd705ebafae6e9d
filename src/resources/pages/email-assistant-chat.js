// The chat panel: bubbles (built from text nodes, links as anchors that never navigate the
// page), the busy state, images dropped or pasted, and the history loaded once per page.
(function () {
'use strict';

function $(id) { return document.getElementById(id); }
var invoke = window.__assistantInvoke || function () {};

var busy = false;
var images = [];
window.__chatBusy = function () { return busy; };
window.__chatHistoryLoaded = false;

function setBusy(on) {
  busy = on;
  var send = $('chatSend');
  var typing = $('chatTyping');
  if (send)
    send.disabled = on;
  if (typing)
    typing.classList.toggle('visible', on);
}

// A calendar address by its parsed host, never by a part of its text.
function isCalendarLink(address) {
  var url;
  try {
    url = new URL(address);
  } catch (e) {
    return false;
  }
  var host = url.hostname.toLowerCase();
  if (host === 'calendar.google.com')
    return true;
  return host === 'www.google.com'
    && (url.pathname === '/calendar' || url.pathname.indexOf('/calendar/') === 0);
}

window.openCalendarPopup = function (url, account) {
  invoke('OPEN_CALENDAR_URL', url, account || '');
};

function appendWithLinks(bubble, text) {
  var pattern = /https?:\/\/[^\s<>"')\]]+/g;
  var last = 0;
  var match;
  while ((match = pattern.exec(text)) !== null) {
    if (match.index > last)
      bubble.appendChild(document.createTextNode(text.slice(last, match.index)));
    var address = match[0];
    var link = document.createElement('a');
    link.href = address;
    link.textContent = address;
    link.setAttribute('data-url', address);
    bubble.appendChild(link);
    last = match.index + address.length;
  }
  if (last < text.length)
    bubble.appendChild(document.createTextNode(text.slice(last)));
}

function chatBubble(role, text) {
  var bubble = document.createElement('div');
  bubble.className = 'chat-bubble ' + String(role);
  appendWithLinks(bubble, text === undefined || text === null ? '' : String(text));
  return bubble;
}

// Bubbles said while this page is open are marked, so the transcript arriving later goes before
// them instead of wiping them.
window.addChatMessage = function (role, text) {
  var list = $('chatMessages');
  if (!list)
    return;
  var bubble = chatBubble(role, text);
  bubble.setAttribute('data-live', '1');
  list.appendChild(bubble);
  list.scrollTop = list.scrollHeight;
};

window.__chatResponse = function (data) {
  setBusy(false);
  data = data || {};
  if (data.text)
    window.addChatMessage('assistant', data.text);
  if (data.error)
    window.addChatMessage('system', data.error);
};

window.__chatActionComplete = function (type, count) {
  window.addChatMessage('system', String(type) + ': ' + String(count) + ' email(s) updated');
};

window.__loadChatHistory = function (entries) {
  if (window.__chatHistoryLoaded)
    return;
  var list = $('chatMessages');
  if (!list)
    return;
  window.__chatHistoryLoaded = true;
  // The welcome content the page came with goes; bubbles said since stay after the transcript.
  Array.prototype.slice.call(list.childNodes).forEach(function (node) {
    if (!(node.nodeType === 1 && node.hasAttribute('data-live')))
      list.removeChild(node);
  });
  var firstLive = list.firstChild;
  (Array.isArray(entries) ? entries : []).forEach(function (entry) {
    if (entry)
      list.insertBefore(chatBubble(entry.role || 'system', entry.text), firstLive);
  });
  list.scrollTop = list.scrollHeight;
};

// Sends one message (the chat's own or the meeting form's) with the busy state.
window.__chatSend = function (message, selectedIds, attached) {
  if (busy)
    return false;
  setBusy(true);
  invoke('ASSISTANT_CHAT', JSON.stringify({
    message: message,
    selectedIds: selectedIds,
    images: attached,
    activeSearchId: window.__activeSearchId || null
  }));
  return true;
};

window.submitChat = function () {
  if (busy)
    return;
  var input = $('chatInput');
  var text = input ? input.value.trim() : '';
  if (!text && !images.length)
    return;
  if (text)
    window.addChatMessage('user', text);
  if (images.length)
    window.addChatMessage('user', '\uD83D\uDCCE ' + images.length + ' image(s) attached');
  if (input) {
    input.value = '';
    input.style.height = '';
  }
  var selected = window.__selectedIds ? window.__selectedIds() : [];
  var sent = images.slice();
  images = [];
  drawThumbs();
  window.__chatSend(text, selected, sent);
};

window.handleChatKey = function (event) {
  if (event.key === 'Enter' && !event.shiftKey) {
    event.preventDefault();
    window.submitChat();
  }
};

window.autoResizeInput = function (field) {
  field.style.height = 'auto';
  field.style.height = Math.min(field.scrollHeight, 120) + 'px';
};

function drawThumbs() {
  var strip = $('chatImagePreview');
  if (!strip)
    return;
  strip.textContent = '';
  images.forEach(function (dataUrl, i) {
    var thumb = document.createElement('div');
    thumb.className = 'chat-thumb';
    var img = document.createElement('img');
    img.src = dataUrl;
    img.alt = '';
    thumb.appendChild(img);
    var remove = document.createElement('button');
    remove.type = 'button';
    remove.textContent = '\u00D7';
    remove.addEventListener('click', function () {
      images.splice(i, 1);
      drawThumbs();
    });
    thumb.appendChild(remove);
    strip.appendChild(thumb);
  });
}

function addImageFiles(files) {
  Array.prototype.forEach.call(files || [], function (file) {
    if (!file || !/^image\//.test(file.type || ''))
      return;
    var reader = new FileReader();
    reader.onload = function () {
      if (typeof reader.result === 'string' && reader.result.indexOf('data:image/') === 0) {
        images.push(reader.result);
        drawThumbs();
      }
    };
    reader.readAsDataURL(file);
  });
}
window.__chatImageCount = function () { return images.length; };

// Nothing dropped on the page navigates it; only image files are kept.
var dragDepth = 0;
function overlay(on) {
  var element = $('chatDropOverlay');
  if (element)
    element.classList.toggle('visible', on);
}
document.addEventListener('dragenter', function (e) {
  e.preventDefault();
  dragDepth++;
  overlay(true);
});
document.addEventListener('dragleave', function (e) {
  e.preventDefault();
  dragDepth = Math.max(0, dragDepth - 1);
  if (!dragDepth)
    overlay(false);
});
document.addEventListener('dragover', function (e) { e.preventDefault(); });
document.addEventListener('drop', function (e) {
  e.preventDefault();
  dragDepth = 0;
  overlay(false);
  if (e.dataTransfer)
    addImageFiles(e.dataTransfer.files);
});
document.addEventListener('paste', function (e) {
  var items = e.clipboardData ? e.clipboardData.items : [];
  var files = [];
  Array.prototype.forEach.call(items || [], function (item) {
    if (item.kind === 'file' && /^image\//.test(item.type)) {
      var file = item.getAsFile();
      if (file)
        files.push(file);
    }
  });
  if (files.length) {
    e.preventDefault();
    addImageFiles(files);
  }
});

// Links anywhere in the chat go to the native side; the page itself never navigates.
document.addEventListener('click', function (e) {
  var link = e.target && e.target.closest && e.target.closest('a');
  if (!link)
    return;
  e.preventDefault();
  var address = link.getAttribute('data-url');
  if (!address || !link.closest('#chatMessages'))
    return;
  if (isCalendarLink(address))
    window.openCalendarPopup(address, window.__defaultCalendarAccount || '');
  else
    invoke('DIGEST_OPEN_URL', address);
}, true);
// A middle click on a link would open it beside the page: nothing opens that way either.
document.addEventListener('auxclick', function (e) {
  if (e.target && e.target.closest && e.target.closest('a'))
    e.preventDefault();
}, true);

var input = $('chatInput');
if (input) {
  input.addEventListener('keydown', window.handleChatKey);
  input.addEventListener('input', function () { window.autoResizeInput(input); });
}
var send = $('chatSend');
if (send)
  send.addEventListener('click', function () { window.submitChat(); });

window.__assistantScriptDone = true;
})();
