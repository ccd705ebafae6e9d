'use strict';
// Shows one PDF of the local PDF cache with pdf.js. The file comes only from the cache host: the
// query item "file" is a bare file name, never an address, so a page cannot point the viewer at
// anything else. Pages are drawn lazily as they come near the visible area.
(function () {
  const CACHE_HOST = 'pdf-cache';
  const SCALES = [0.5, 0.67, 0.75, 0.9, 1, 1.1, 1.25, 1.5, 1.75, 2, 2.5, 3, 4];
  const pagesEl = document.getElementById('pages');
  const titleEl = document.getElementById('docTitle');
  const pageInfoEl = document.getElementById('pageInfo');
  const zoomValueEl = document.getElementById('zoomValue');
  const messageEl = document.getElementById('message');
  const passwordForm = document.getElementById('passwordForm');

  function setState(state) { document.body.dataset.state = state; }

  function showMessage(text) {
    messageEl.textContent = text;
    messageEl.hidden = false;
    setState('error');
  }

  function fileFromQuery() {
    const name = new URLSearchParams(location.search).get('file') || '';
    if (!name || name === '.' || name === '..' || name.length > 255 || /[\/\\\u0000]/.test(name))
      return null;
    return name;
  }

  const fileName = fileFromQuery();
  if (!fileName) {
    showMessage('No PDF to show.');
    return;
  }
  titleEl.textContent = fileName;
  document.title = fileName;
  if (typeof pdfjsLib === 'undefined') {
    showMessage('The PDF viewer could not be loaded.');
    return;
  }
  pdfjsLib.GlobalWorkerOptions.workerSrc = 'pdf.worker.min.js';

  let pdf = null;
  let pageViews = [];
  let scaleIndex = SCALES.indexOf(1);
  let generation = 0;
  const observer = new IntersectionObserver(onIntersect, { root: null, rootMargin: '150% 0px' });

  function scale() { return SCALES[scaleIndex]; }

  function safeLink(url) {
    return typeof url === 'string' && /^(https?:|mailto:)/i.test(url) ? url : null;
  }

  function layoutPages() {
    generation++;
    observer.disconnect();
    for (const view of pageViews) {
      const viewport = view.page.getViewport({ scale: scale() });
      view.viewport = viewport;
      view.rendered = false;
      view.div.style.width = Math.floor(viewport.width) + 'px';
      view.div.style.height = Math.floor(viewport.height) + 'px';
      view.div.replaceChildren();
      observer.observe(view.div);
    }
    zoomValueEl.textContent = Math.round(scale() * 100) + '%';
  }

  function onIntersect(entries) {
    for (const entry of entries) {
      if (!entry.isIntersecting)
        continue;
      const view = pageViews[Number(entry.target.dataset.pageNumber) - 1];
      if (view && !view.rendered)
        renderPage(view, generation);
    }
  }

  async function renderPage(view, gen) {
    view.rendered = true;
    const { page, viewport, div } = view;
    const ratio = window.devicePixelRatio || 1;
    const canvas = document.createElement('canvas');
    canvas.width = Math.floor(viewport.width * ratio);
    canvas.height = Math.floor(viewport.height * ratio);
    canvas.style.width = Math.floor(viewport.width) + 'px';
    canvas.style.height = Math.floor(viewport.height) + 'px';
    const textLayer = document.createElement('div');
    textLayer.className = 'textLayer';
    textLayer.style.setProperty('--scale-factor', String(viewport.scale));
    const links = document.createElement('div');
    links.className = 'links';
    div.replaceChildren(canvas, textLayer, links);
    try {
      await page.render({
        canvasContext: canvas.getContext('2d'),
        viewport,
        transform: ratio !== 1 ? [ratio, 0, 0, ratio, 0, 0] : null,
      }).promise;
      if (gen !== generation)
        return;
      await pdfjsLib.renderTextLayer({
        textContentSource: page.streamTextContent(),
        container: textLayer,
        viewport,
      }).promise;
      if (gen !== generation)
        return;
      const annotations = await page.getAnnotations({ intent: 'display' });
      for (const annotation of annotations) {
        const href = annotation.subtype === 'Link' ? safeLink(annotation.url) : null;
        if (!href)
          continue;
        const [x1, y1, x2, y2] = viewport.convertToViewportRectangle(annotation.rect);
        const a = document.createElement('a');
        a.href = href;
        a.target = '_blank';
        a.rel = 'noopener noreferrer';
        a.title = href;
        a.style.left = Math.min(x1, x2) + 'px';
        a.style.top = Math.min(y1, y2) + 'px';
        a.style.width = Math.abs(x2 - x1) + 'px';
        a.style.height = Math.abs(y2 - y1) + 'px';
        links.appendChild(a);
      }
      div.dataset.rendered = 'true';
    } catch (error) {
      if (gen === generation)
        console.error('[PdfViewer] page ' + div.dataset.pageNumber + ': ' + error);
    }
  }

  function updatePageInfo() {
    if (!pdf)
      return;
    const top = pagesEl.getBoundingClientRect().top;
    let current = 1;
    for (const view of pageViews) {
      const box = view.div.getBoundingClientRect();
      if (box.bottom > Math.max(top, 48)) {
        current = Number(view.div.dataset.pageNumber);
        break;
      }
    }
    pageInfoEl.textContent = 'Page ' + current + ' of ' + pdf.numPages;
  }

  function zoomBy(step) {
    const next = Math.min(SCALES.length - 1, Math.max(0, scaleIndex + step));
    if (next === scaleIndex || !pdf)
      return;
    scaleIndex = next;
    layoutPages();
    updatePageInfo();
  }

  async function showDocument(doc) {
    pdf = doc;
    passwordForm.hidden = true;
    document.body.dataset.pageCount = String(doc.numPages);
    try {
      const { info } = await doc.getMetadata();
      const title = info && typeof info.Title === 'string' ? info.Title.trim() : '';
      if (title) {
        document.title = title;
        titleEl.textContent = title;
      }
    } catch (error) {
      // A document without readable metadata keeps its file name as the title.
    }
    for (let number = 1; number <= doc.numPages; number++) {
      const page = await doc.getPage(number);
      const div = document.createElement('div');
      div.className = 'page';
      div.dataset.pageNumber = String(number);
      pagesEl.appendChild(div);
      pageViews.push({ page, div, viewport: null, rendered: false });
    }
    layoutPages();
    updatePageInfo();
    setState('ready');
  }

  document.getElementById('zoomIn').addEventListener('click', () => zoomBy(1));
  document.getElementById('zoomOut').addEventListener('click', () => zoomBy(-1));
  window.addEventListener('scroll', updatePageInfo, { passive: true });

  const task = pdfjsLib.getDocument({
    url: location.protocol + '//' + CACHE_HOST + '/' + encodeURIComponent(fileName),
    // Fonts of an untrusted document must never become script (the eval path of pdf.js).
    isEvalSupported: false,
    enableXfa: false,
    cMapUrl: 'cmaps/',
    cMapPacked: true,
    standardFontDataUrl: 'standard_fonts/',
  });
  task.onPassword = (answer, reason) => {
    passwordForm.hidden = false;
    document.getElementById('passwordLabel').textContent =
        reason === pdfjsLib.PasswordResponses.INCORRECT_PASSWORD
            ? 'That password is not correct. Try again:'
            : 'This PDF is protected. Enter its password:';
    const input = document.getElementById('password');
    input.value = '';
    input.focus();
    passwordForm.onsubmit = (event) => {
      event.preventDefault();
      passwordForm.hidden = true;
      answer(input.value);
    };
    setState('password');
  };
  setState('loading');
  task.promise.then(showDocument, (error) => {
    console.error('[PdfViewer] ' + error);
    showMessage('This PDF could not be opened.');
  });
})();
