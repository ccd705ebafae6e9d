(function () {
  'use strict';
  var FIRST_DELAY = 3000, MAX_DELAY = 30000, PING_MS = 25000, SCAN_MS = 600, SCAN_LINES = 15;
  var MAX_FRAME_BYTES = 1024 * 1024;
  var PATTERNS = [
    /Do you want to (proceed|allow|run|make)/i,
    /\[Y\/n\]/,
    /\[y\/N\]/,
    /Allow .+ to/i,
    /Press Enter to continue/i,
    /\u276F\s*\d+\.\s/,
    /^\?\s/m
  ];

  var ws = null, term = null, fit = null, channelId = null, authed = false;
  var lastPermission = false, reportedPermission = null;
  var reconnectTimer = null, reconnectDelay = FIRST_DELAY, pingTimer = null;
  var encoder = new TextEncoder();

  function byId(id) { return document.getElementById(id); }
  function invoke() {
    try {
      if (window.CefViewClient && window.CefViewClient.invoke)
        window.CefViewClient.invoke.apply(window.CefViewClient, arguments);
    } catch (e) { }
  }
  function isOpen() { return ws && ws.readyState === WebSocket.OPEN; }
  function send(obj) { if (isOpen()) ws.send(JSON.stringify(obj)); }
  // The relay's texts may quote the token; none is logged with it.
  function withoutToken(text) {
    var token = (window.__twConfig || {}).relayAuthToken;
    text = String(text);
    return token ? text.split(String(token)).join('[redacted]') : text;
  }

  function frameTooLarge(text) {
    if (typeof text !== 'string' || text.length > MAX_FRAME_BYTES) return true;
    if (text.length * 3 <= MAX_FRAME_BYTES) return false;
    return encoder.encode(text).length > MAX_FRAME_BYTES;
  }

  // ws:// only to this computer: anything else would carry the token and the terminal in the clear.
  function relayAddress(url) {
    url = String(url).replace(/^http:/, 'ws:').replace(/^https:/, 'wss:');
    var match = /^(wss?):\/\/(\[[^\]]*\]|[^\/:?#]*)/i.exec(url);
    if (!match) return { url: url };
    var host = match[2].toLowerCase();
    var local = host === '127.0.0.1' || host === '[::1]' || host === 'localhost';
    return { url: url, insecure: match[1].toLowerCase() === 'ws' && !local };
  }

  function toBase64(bytes) {
    var binary = '';
    for (var i = 0; i < bytes.length; i += 0x8000)
      binary += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(binary);
  }
  // Base64 decoded straight into bytes: atob builds a string of the bytes first, and with the
  // copy out of it that cost most of what a frame takes in the page. Anything but plain padded
  // Base64 takes atob's way, which also decides what is refused.
  var BASE64_ALPHABET = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/';
  var BASE64_VALUES = new Int8Array(128).fill(-1);
  for (var b64 = 0; b64 < 64; b64++) BASE64_VALUES[BASE64_ALPHABET.charCodeAt(b64)] = b64;
  function fromBase64Plain(text) {
    var length = text.length;
    if (length === 0 || length % 4 !== 0) return null;
    var pad = text.charCodeAt(length - 1) === 61 ? (text.charCodeAt(length - 2) === 61 ? 2 : 1) : 0;
    var bytes = new Uint8Array(length / 4 * 3 - pad);
    var values = BASE64_VALUES, o = 0, i = 0, c0, c1, c2, c3, v0, v1, v2, v3, v;
    for (; i < length; i += 4) {
      c0 = text.charCodeAt(i); c1 = text.charCodeAt(i + 1);
      c2 = text.charCodeAt(i + 2); c3 = text.charCodeAt(i + 3);
      if ((c0 | c1 | c2 | c3) > 127) return null;
      v0 = values[c0]; v1 = values[c1]; v2 = values[c2]; v3 = values[c3];
      if ((v0 | v1 | v2 | v3) < 0) break;
      v = v0 << 18 | v1 << 12 | v2 << 6 | v3;
      bytes[o++] = v >> 16;
      bytes[o++] = v >> 8 & 255;
      bytes[o++] = v & 255;
    }
    if (i === length) return bytes;
    // Only the last group may hold padding, and only where it was counted.
    if (i !== length - 4 || pad === 0 || v0 < 0 || v1 < 0 || (pad === 1 && v2 < 0)) return null;
    v = v0 << 18 | v1 << 12 | (pad === 1 ? v2 << 6 : 0);
    bytes[o++] = v >> 16;
    if (pad === 1) bytes[o++] = v >> 8 & 255;
    return bytes;
  }
  function fromBase64(text) {
    var plain = fromBase64Plain(text);
    if (plain) return plain;
    var binary = atob(text);
    var bytes = new Uint8Array(binary.length);
    for (var i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }

  function setTitle(name) { byId('sessionTitle').textContent = name; }
  function setAgentStatus(status) {
    var badge = byId('statusBadge');
    if (status) {
      badge.textContent = String(status).toUpperCase();
      badge.className = 'session-status-badge visible ' + String(status).toLowerCase();
    } else {
      badge.textContent = '';
      badge.className = 'session-status-badge';
    }
    byId('stopBtn').className = 'btn btn-danger stop-btn' + (status === 'running' ? ' visible' : '');
  }
  function showBanner(on) {
    byId('connBanner').className = 'connection-banner' + (on ? ' visible' : '');
  }

  // xterm.js draws its own colours: it takes the page theme's (and a palette readable on it),
  // and takes them again whenever the theme's style element changes.
  var LIGHT_PALETTE = {
    black: '#000000', red: '#b91c1c', green: '#15803d', yellow: '#946200', blue: '#1d4ed8',
    magenta: '#a21caf', cyan: '#0e7490', white: '#4b5563', brightBlack: '#6b7280',
    brightRed: '#dc2626', brightGreen: '#16a34a', brightYellow: '#a16207', brightBlue: '#2563eb',
    brightMagenta: '#c026d3', brightCyan: '#0891b2', brightWhite: '#374151'
  };
  var probe = document.createElement('canvas').getContext('2d');
  var appliedTheme = '';

  // "#rrggbb" for any CSS colour the theme gives, or the fallback.
  function themeColour(name, fallback) {
    var value = getComputedStyle(document.documentElement).getPropertyValue(name).trim();
    if (!value) return fallback;
    probe.fillStyle = fallback;
    probe.fillStyle = value;
    return /^#[0-9a-f]{6}$/i.test(probe.fillStyle) ? probe.fillStyle : fallback;
  }
  function isLight(hex) {
    var n = parseInt(hex.slice(1), 16);
    return (0.299 * (n >> 16) + 0.587 * ((n >> 8) & 255) + 0.114 * (n & 255)) > 140;
  }
  function terminalTheme() {
    var background = themeColour('--background', '#1e1e1e');
    var foreground = themeColour('--primary', isLight(background) ? '#1f2937' : '#e5e5e5');
    var theme = {
      background: background,
      foreground: foreground,
      cursor: foreground,
      cursorAccent: background,
      selectionBackground: themeColour('--accent', '#3b82f6') + '59'
    };
    if (isLight(background)) {
      for (var name in LIGHT_PALETTE) theme[name] = LIGHT_PALETTE[name];
    }
    return theme;
  }
  function applyTerminalTheme() {
    if (!term) return;
    var theme = terminalTheme();
    var key = JSON.stringify(theme);
    if (key === appliedTheme) return;
    appliedTheme = key;
    term.options.theme = theme;
  }

  function setupTerminal() {
    var theme = terminalTheme();
    appliedTheme = JSON.stringify(theme);
    term = new Terminal({
      cursorBlink: true,
      convertEol: false,
      fontSize: 13,
      fontFamily: 'Menlo, Monaco, "DejaVu Sans Mono", monospace',
      scrollback: 5000,
      theme: theme,
      // What a program colours for another background stays readable on this one.
      minimumContrastRatio: 4.5,
      allowProposedApi: true
    });
    new MutationObserver(applyTerminalTheme)
      .observe(document.head, { childList: true, subtree: true, characterData: true });
    fit = new FitAddon.FitAddon();
    term.loadAddon(fit);
    term.open(byId('terminal'));
    try { fit.fit(); } catch (e) { }
    term.onData(function (data) {
      if (!isOpen() || !channelId) return;
      send({ type: 'term_input', channel: channelId, data: toBase64(encoder.encode(data)),
             timestamp: Date.now() });
    });
    var lastCols = term.cols, lastRows = term.rows;
    var observer = new ResizeObserver(function () {
      try { fit.fit(); } catch (e) { }
      if (term.cols === lastCols && term.rows === lastRows) return;
      lastCols = term.cols;
      lastRows = term.rows;
      if (isOpen() && channelId)
        send({ type: 'term_resize', channel: channelId, cols: term.cols, rows: term.rows,
               timestamp: Date.now() });
    });
    observer.observe(byId('terminal'));
    setInterval(scanForPermission, SCAN_MS);
  }

  function scanForPermission() {
    if (!term) return;
    var buffer = term.buffer.active;
    // The lines up to the cursor: on a screen not yet full the rows below it are empty, and a
    // prompt near the top would never be seen.
    var end = Math.min(buffer.length, buffer.baseY + buffer.cursorY + 1);
    var text = '';
    for (var i = Math.max(0, end - SCAN_LINES); i < end; i++) {
      var line = buffer.getLine(i);
      text += (line ? line.translateToString(true) : '') + '\n';
    }
    var found = false;
    for (var p = 0; p < PATTERNS.length && !found; p++) found = PATTERNS[p].test(text);
    if (found !== lastPermission) {
      lastPermission = found;
      if (found !== reportedPermission) {
        reportedPermission = found;
        invoke('TW_PENDING_PERMISSION', found ? 'true' : 'false');
      }
    }
  }

  function scheduleReconnect() {
    if (reconnectTimer) clearTimeout(reconnectTimer);
    var delay = reconnectDelay;
    reconnectDelay = Math.min(reconnectDelay * 2, MAX_DELAY);
    reconnectTimer = setTimeout(function () { reconnectTimer = null; connect(); }, delay);
  }

  function onMessage(event) {
    if (frameTooLarge(event.data)) return;
    var msg;
    try { msg = JSON.parse(event.data); } catch (e) { return; }
    if (!msg || typeof msg !== 'object') return;
    switch (msg.type) {
    case 'auth_result':
      if (msg.success === true) {
        authed = true;
        reconnectDelay = FIRST_DELAY;
        showBanner(false);
        invoke('TW_CONNECTION_STATUS', 'true');
        // The program's terminal takes this page's size now, not only at the next resize: it
        // started at a size of its own, and redraws at the new one.
        if (term && channelId)
          send({ type: 'term_resize', channel: channelId, cols: term.cols, rows: term.rows,
                 timestamp: Date.now() });
        if (pingTimer) clearInterval(pingTimer);
        pingTimer = setInterval(function () {
          if (isOpen()) send({ type: 'ping', pingId: String(Date.now()) });
        }, PING_MS);
      } else {
        showBanner(true);
      }
      break;
    case 'channel_list':
      if (Array.isArray(msg.channels)) {
        for (var i = 0; i < msg.channels.length; i++) {
          var entry = msg.channels[i];
          if (!entry || entry.id !== channelId) continue;
          if (typeof entry.name === 'string' && entry.name) setTitle(entry.name);
          setAgentStatus(typeof entry.agentStatus === 'string' ? entry.agentStatus : '');
          break;
        }
      }
      break;
    case 'channel_update':
      if (msg.channel !== channelId) break;
      if (typeof msg.name === 'string' && msg.name) {
        setTitle(msg.name);
        invoke('TW_SESSION_RENAMED', channelId, msg.name);
      }
      if (typeof msg.agentStatus === 'string' && msg.agentStatus) setAgentStatus(msg.agentStatus);
      break;
    case 'term_data':
      if (msg.channel === channelId && typeof msg.data === 'string' && msg.data && term) {
        try { term.write(fromBase64(msg.data)); } catch (e) { }
      }
      break;
    case 'ping':
      send({ type: 'pong', pingId: msg.pingId });
      break;
    case 'error':
      console.error('[TW] relay error:', withoutToken(msg.message));
      break;
    default:
      break;
    }
  }

  function connect() {
    var c = window.__twConfig;
    if (!c || !c.relayUrl || !c.channelId) {
      setTimeout(connect, 300);
      return;
    }
    channelId = String(c.channelId);
    if (typeof c.channelName === 'string' && c.channelName) setTitle(c.channelName);
    var address = relayAddress(c.relayUrl);
    if (address.insecure) {
      console.error('[TW] relay refused: remote relays need wss://');
      showBanner(true);
      return;
    }
    var socket;
    try {
      socket = new WebSocket(address.url);
    } catch (e) {
      scheduleReconnect();
      return;
    }
    ws = socket;
    socket.onopen = function () {
      if (ws === socket) socket.send(JSON.stringify({ type: 'auth', token: c.relayAuthToken, clientType: 'app' }));
    };
    socket.onmessage = function (event) { if (ws === socket) onMessage(event); };
    socket.onerror = function () { };
    socket.onclose = function () {
      if (ws !== socket) return;
      authed = false;
      invoke('TW_CONNECTION_STATUS', 'false');
      showBanner(true);
      if (pingTimer) { clearInterval(pingTimer); pingTimer = null; }
      scheduleReconnect();
    };
  }

  function sendInterrupt() {
    if (isOpen() && channelId)
      send({ type: 'interrupt_request', channel: channelId, timestamp: Date.now() });
  }

  function renameSession() {
    var current = byId('sessionTitle').textContent;
    var answer = window.prompt('Rename session:', current);
    if (!answer || answer === current || !channelId) return;
    if (isOpen()) send({ type: 'rename_channel', channel: channelId, name: answer });
  }

  window.sendInterrupt = sendInterrupt;
  window.renameSession = renameSession;
  window.__twReconnectDelay = function () { return reconnectDelay; };

  window.addEventListener('load', function () {
    setupTerminal();
    connect();
  });
})();
