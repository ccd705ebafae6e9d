#include "BrowserScripts.h"

namespace {

const char kFieldTracking[] = R"JS(
(function () {
  var api = window.__tsvFieldTracking;
  if (!api) {
    var skip = { hidden: 1, checkbox: 1, radio: 1, submit: 1, button: 1, file: 1, range: 1,
                 color: 1, image: 1, reset: 1 };
    var handled = new WeakSet();
    var roots = new WeakSet();
    var lastRect = 0, rectTimer = null;
    var send = function (name, arg) {
      try { if (window.CefViewClient) window.CefViewClient.invoke(name, arg); } catch (e) {}
    };
    var isTextField = function (el) {
      if (!el || el.nodeType !== 1) return false;
      if (el.tagName === 'TEXTAREA') return true;
      if (el.tagName !== 'INPUT') return false;
      return !skip[String(el.type || 'text').toLowerCase()];
    };
    var rectOf = function (el) {
      var r = el.getBoundingClientRect();
      return { top: r.top, left: r.left, width: r.width, height: r.height };
    };
    var dpr = function () { return window.devicePixelRatio || 1; };
    var focusField = function (el) {
      var ac = el.getAttribute('autocomplete');
      window.__tessaravineField = el;
      send('FIELD_FOCUSED', JSON.stringify({
        name: el.getAttribute('name') || '', id: el.id || '',
        type: String(el.type || '').toLowerCase(), autocomplete: ac || '',
        placeholder: el.getAttribute('placeholder') || '', rect: rectOf(el), dpr: dpr() }));
      if (!el.hasAttribute('data-tsrv-ac')) {
        el.setAttribute('data-tsrv-ac', ac === null ? '' : ac);
        el.setAttribute('autocomplete', 'off');
      }
    };
    var blurField = function (el) {
      if (el.hasAttribute('data-tsrv-ac')) {
        var old = el.getAttribute('data-tsrv-ac');
        el.removeAttribute('data-tsrv-ac');
        if (old) el.setAttribute('autocomplete', old); else el.removeAttribute('autocomplete');
      }
      if (window.__tessaravineField === el) window.__tessaravineField = null;
      send('FIELD_BLURRED', '');
    };
    var watchRoots = function (path) {
      for (var i = 0; i < path.length; ++i) {
        var n = path[i];
        if (n && n.nodeType === 11 && n.host && !roots.has(n)) {
          roots.add(n);
          n.addEventListener('focusin', onFocusIn, true);
          n.addEventListener('focusout', onFocusOut, true);
          n.addEventListener('submit', onSubmit, true);
        }
      }
    };
    var firstElement = function (e) {
      var path = e.composedPath ? e.composedPath() : [e.target];
      watchRoots(path);
      return path[0];
    };
    var onFocusIn = function (e) {
      if (handled.has(e)) return;
      handled.add(e);
      var el = firstElement(e);
      if (isTextField(el)) focusField(el);
    };
    var onFocusOut = function (e) {
      if (handled.has(e)) return;
      handled.add(e);
      var el = firstElement(e);
      if (isTextField(el)) blurField(el);
    };
    // A submitted form's text fields feed the form history. Password fields never leave the
    // page; the native side drops what else must not be kept.
    var onSubmit = function (e) {
      if (handled.has(e)) return;
      handled.add(e);
      var form = firstElement(e);
      if (!form || form.tagName !== 'FORM') return;
      var fields = [];
      var els = form.elements;
      for (var i = 0; i < els.length && fields.length < 50; ++i) {
        var el = els[i];
        if (!isTextField(el) || el.disabled) continue;
        var type = String(el.type || '').toLowerCase();
        if (type === 'password') continue;
        var ac = el.hasAttribute('data-tsrv-ac') ? el.getAttribute('data-tsrv-ac')
                                                 : el.getAttribute('autocomplete');
        fields.push({ name: el.getAttribute('name') || '', type: type, autocomplete: ac || '',
                      value: String(el.value || '').slice(0, 2048) });
      }
      if (fields.length) send('FIELD_HISTORY', JSON.stringify({ fields: fields }));
    };
    var sendRect = function () {
      rectTimer = null;
      var f = window.__tessaravineField;
      if (!f) return;
      lastRect = Date.now();
      send('FIELD_RECT', JSON.stringify({ rect: rectOf(f), dpr: dpr() }));
    };
    var onMove = function () {
      if (!window.__tessaravineField || rectTimer) return;
      var wait = 50 - (Date.now() - lastRect);
      if (wait <= 0) sendRect(); else rectTimer = setTimeout(sendRect, wait);
    };
    document.addEventListener('focusin', onFocusIn, true);
    document.addEventListener('focusout', onFocusOut, true);
    document.addEventListener('submit', onSubmit, true);
    window.addEventListener('scroll', onMove, true);
    window.addEventListener('resize', onMove, true);
    api = window.__tsvFieldTracking = {
      reportFocused: function () {
        if (!document.hasFocus()) return;
        var a = document.activeElement;
        while (a && a.shadowRoot && a.shadowRoot.activeElement) a = a.shadowRoot.activeElement;
        if (isTextField(a)) focusField(a);
      }
    };
  }
  api.reportFocused();
})();
)JS";

const char kFillField[] = R"JS(
(function (value) {
  var el = window.__tessaravineField;
  if (!el || !el.isConnected) return 'no field';
  el.focus();
  var proto = el.tagName === 'TEXTAREA' ? HTMLTextAreaElement.prototype
                                        : HTMLInputElement.prototype;
  try {
    Object.getOwnPropertyDescriptor(proto, 'value').set.call(el, value);
  } catch (e) {
    el.value = value;
  }
  el.dispatchEvent(new Event('input', { bubbles: true, cancelable: true }));
  el.dispatchEvent(new Event('change', { bubbles: true, cancelable: true }));
  return 'filled';
})(%1)
)JS";

// Isolated world: the page can neither call into this script nor see its state, so the only way
// to record a click is a trusted one on a button it placed. The native side then asks, with the
// pointer position it saw itself, whether such a click landed there (kVaultHit).
const char kVaultButtons[] = R"JS(
(function (cfg) {
  if (window.__tsvVaultHost) window.__tsvVaultHost.remove();
  var field = document.activeElement;
  while (field && field.shadowRoot && field.shadowRoot.activeElement)
    field = field.shadowRoot.activeElement;
  if (!field || !field.isConnected || (field.tagName !== 'INPUT' && field.tagName !== 'TEXTAREA'))
    return 'no field';
  // The icons take the colour that stands out on the field: the first opaque background from the
  // field up, the page's canvas (white) when there is none.
  var surface = function () {
    for (var n = field; n && n.nodeType === 1; n = n.parentNode || n.host || null) {
      var m = /rgba?\(([\d.]+),\s*([\d.]+),\s*([\d.]+)(?:,\s*([\d.]+))?/.exec(
          getComputedStyle(n).backgroundColor || '');
      if (m && (m[4] === undefined || parseFloat(m[4]) > 0.5))
        return [parseFloat(m[1]), parseFloat(m[2]), parseFloat(m[3])];
    }
    return [255, 255, 255];
  };
  var rgb = surface();
  var luma = (0.299 * rgb[0] + 0.587 * rgb[1] + 0.114 * rgb[2]) / 255;
  var tint = luma < 0.5 ? cfg.tintOnDark : cfg.tintOnLight;
  var host = document.createElement('div');
  var root = host.attachShadow({ mode: 'closed' });
  host.style.cssText = 'all:initial;position:fixed;display:flex;margin:0;padding:0;border:0;' +
    'background:transparent;z-index:' + cfg.zIndex + ';gap:' + cfg.gap + 'px;';
  var api = { click: null, buttons: [] };
  cfg.buttons.forEach(function (b) {
    var btn = document.createElement('button');
    btn.type = 'button';
    btn.title = b.title;
    btn.setAttribute('aria-label', b.title);
    btn.style.cssText = 'all:initial;display:flex;align-items:center;justify-content:center;' +
      'cursor:pointer;border-radius:4px;background:transparent;width:' + cfg.size + 'px;height:' +
      cfg.size + 'px;opacity:' + cfg.idleOpacity + ';';
    try {
      var doc = new DOMParser().parseFromString(b.svg, 'image/svg+xml');
      var svg = document.importNode(doc.documentElement, true);
      if (svg.namespaceURI === cfg.svgNs) {
        svg.setAttribute('width', cfg.icon);
        svg.setAttribute('height', cfg.icon);
        Array.prototype.forEach.call(svg.querySelectorAll('[fill]'), function (n) {
          if (n.getAttribute('fill') !== 'none') n.setAttribute('fill', tint);
        });
        btn.appendChild(svg);
      }
    } catch (e) {}
    btn.addEventListener('mouseenter', function () { btn.style.opacity = cfg.hoverOpacity; });
    btn.addEventListener('mouseleave', function () { btn.style.opacity = cfg.idleOpacity; });
    btn.addEventListener('mousedown', function (e) { e.preventDefault(); e.stopPropagation(); }, true);
    btn.addEventListener('click', function (e) {
      e.preventDefault();
      e.stopPropagation();
      if (e.isTrusted) api.click = { manager: b.manager, at: Date.now() };
    });
    root.appendChild(btn);
    api.buttons.push({ manager: b.manager, el: btn });
  });
  var container = null;
  for (var n = field; n && !container; ) {
    if (n.nodeType === 1) {
      if (n.tagName === 'DIALOG' && n.open) container = n;
      else { try { if (n.matches(':popover-open')) container = n; } catch (e) {} }
    }
    n = n.parentNode || (n.host ? n.host : null);
  }
  (container || document.body || document.documentElement).appendChild(host);
  var count = cfg.buttons.length;
  var width = count * cfg.size + Math.max(0, count - 1) * cfg.gap;
  var last = '';
  var frame = 0;
  var place = function () {
    var r = field.getBoundingClientRect();
    var key = r.top + ',' + r.left + ',' + r.width + ',' + r.height;
    if (key === last) return;
    last = key;
    host.style.left = (r.right - cfg.inset - width) + 'px';
    host.style.top = (r.top + (r.height - cfg.size) / 2) + 'px';
  };
  var remove = function () {
    cancelAnimationFrame(frame);
    field.removeEventListener('blur', remove, true);
    if (host.parentNode) host.parentNode.removeChild(host);
    if (window.__tsvVaultHost === api) window.__tsvVaultHost = null;
  };
  var tick = function () {
    if (!field.isConnected || !host.isConnected) { remove(); return; }
    place();
    frame = requestAnimationFrame(tick);
  };
  // The button under the point, counted only while it still has the size and place it was given:
  // a page that restyles the host to catch clicks elsewhere gets nothing.
  var buttonAt = function (x, y) {
    var f = field.getBoundingClientRect();
    for (var i = 0; i < api.buttons.length; ++i) {
      var r = api.buttons[i].el.getBoundingClientRect();
      var cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
      if (Math.abs(r.width - cfg.size) > 1 || Math.abs(r.height - cfg.size) > 1) continue;
      if (cx < f.left || cx > f.right || cy < f.top || cy > f.bottom) continue;
      if (x >= r.left - 1 && x <= r.right + 1 && y >= r.top - 1 && y <= r.bottom + 1)
        return api.buttons[i].manager;
    }
    return '';
  };
  // 'none': no button of ours is under the point (or the click was for another one); 'pending':
  // one is, but its click has not arrived yet; else the manager, and the click is used up.
  api.take = function (x, y) {
    var over = buttonAt(x, y);
    if (!over) return 'none';
    var c = api.click;
    if (!c || Date.now() - c.at > cfg.clickLifeMs) return 'pending';
    api.click = null;
    return c.manager === over ? over : 'none';
  };
  api.remove = remove;
  window.__tsvVaultHost = api;
  field.addEventListener('blur', remove, true);
  place();
  frame = requestAnimationFrame(tick);
  return 'shown';
})(%1)
)JS";

const char kVaultRemoval[] = R"JS(
(function () { if (window.__tsvVaultHost) window.__tsvVaultHost.remove(); })();
)JS";

const char kVaultHit[] = R"JS(
(function (x, y) { return window.__tsvVaultHost ? window.__tsvVaultHost.take(x, y) : 'none'; })(%1, %2)
)JS";

const char kPageCapture[] = R"JS(
(function (key) {
  var send = function (name, arg) {
    try { window.CefViewClient.invoke(name, arg); } catch (e) {}
  };
  var text = (document.body && document.body.innerText) || '';
  if (text.length > 200000) text = text.slice(0, 200000);
  send('CAPTURE_PAGE_TEXT', JSON.stringify({ captureKey: key, url: String(location.href),
                                             title: document.title || '', text: text }));
  var seen = {};
  var sources = [];
  Array.prototype.forEach.call(document.images, function (img) {
    var src = img.currentSrc || img.src;
    if (!src || seen[src] || !/^(https?:|data:image\/|blob:)/.test(src)) return;
    if (img.naturalWidth < 32 || img.naturalHeight < 32) return;
    seen[src] = true;
    sources.push(src);
  });
  var toBase64 = function (blob) {
    return new Promise(function (resolve, reject) {
      var reader = new FileReader();
      reader.onload = function () {
        var s = String(reader.result);
        resolve(s.slice(s.indexOf(',') + 1));
      };
      reader.onerror = reject;
      reader.readAsDataURL(blob);
    });
  };
  var nameFor = function (src, index, mime) {
    var name = '';
    try { name = decodeURIComponent(new URL(src).pathname.split('/').pop() || ''); } catch (e) {}
    if (!name || src.indexOf('data:') === 0) {
      var ext = (mime.split('/')[1] || 'img').replace(/[^a-z0-9]/gi, '').slice(0, 8);
      name = 'image-' + (index + 1) + '.' + ext;
    }
    return name;
  };
  var sent = 0;
  var next = function (i) {
    if (i >= sources.length || sent >= 50) {
      send('CAPTURE_COMPLETE', key);
      return;
    }
    fetch(sources[i], { credentials: 'include' }).then(function (r) {
      if (!r.ok) throw new Error('status');
      return r.blob();
    }).then(function (blob) {
      if (!blob.size || blob.size > 6000000 || blob.type.indexOf('image/') !== 0) return null;
      return toBase64(blob).then(function (b64) {
        ++sent;
        send('CAPTURE_PAGE_IMAGE', JSON.stringify({ captureKey: key,
          filename: nameFor(sources[i], i, blob.type), mime: blob.type, base64: b64 }));
      });
    }).catch(function () {}).then(function () { next(i + 1); });
  };
  var links = document.querySelectorAll('a[download][href]');
  for (var j = 0; j < links.length && j < 25; ++j) {
    try { links[j].click(); } catch (e) {}
  }
  next(0);
})(%1)
)JS";

const char kAccountDetection[] = R"JS(
(function () {
  var state = window.__tsvAccount = window.__tsvAccount || { done: false, result: null };
  if (state.started) return true;
  state.started = true;
  var emailRe = /[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,}/;
  var email = '', avatarSrc = '';
  var candidates = document.querySelectorAll(
      'a[aria-label*="@"], button[aria-label*="@"], [data-email], [title*="@"]');
  for (var i = 0; i < candidates.length && !email; ++i) {
    var c = candidates[i];
    var text = c.getAttribute('data-email') || c.getAttribute('aria-label') ||
               c.getAttribute('title') || '';
    var m = text.match(emailRe);
    if (m) {
      email = m[0];
      var img = c.querySelector('img');
      if (img && img.src) avatarSrc = img.src;
    }
  }
  var finish = function (avatar) { state.result = { email: email, avatar: avatar || '' };
                                   state.done = true; };
  if (!avatarSrc || !/^https:/.test(avatarSrc)) { finish(''); return true; }
  fetch(avatarSrc, { credentials: 'omit' }).then(function (r) { return r.ok ? r.blob() : null; })
    .then(function (blob) {
      if (!blob || blob.type.indexOf('image/') !== 0 || blob.size > 1000000) { finish(''); return; }
      var reader = new FileReader();
      reader.onload = function () { finish(String(reader.result)); };
      reader.onerror = function () { finish(''); };
      reader.readAsDataURL(blob);
    }).catch(function () { finish(''); });
  return true;
})();
)JS";

const char kAccountResult[] = R"JS(
(function () {
  var s = window.__tsvAccount;
  return s && s.done ? s.result : null;
})();
)JS";

} // namespace

namespace BrowserScripts {

QString fieldTracking()
{
    return QString::fromUtf8(kFieldTracking);
}

QString fillField(const QString &valueLiteral)
{
    return QString::fromUtf8(kFillField).arg(valueLiteral);
}

QString vaultButtons(const QString &configLiteral)
{
    return QString::fromUtf8(kVaultButtons).arg(configLiteral);
}

QString vaultButtonsRemoval()
{
    return QString::fromUtf8(kVaultRemoval);
}

QString vaultButtonHit(double x, double y)
{
    return QString::fromUtf8(kVaultHit).arg(x, 0, 'f', 2).arg(y, 0, 'f', 2);
}

QString pageCapture(const QString &keyLiteral)
{
    return QString::fromUtf8(kPageCapture).arg(keyLiteral);
}

QString accountDetection()
{
    return QString::fromUtf8(kAccountDetection);
}

QString accountResult()
{
    return QString::fromUtf8(kAccountResult);
}

} // namespace BrowserScripts
