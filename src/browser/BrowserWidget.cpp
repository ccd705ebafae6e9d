#include "BrowserWidget.h"

#include <QBuffer>
#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QMouseEvent>
#include <QSet>
#include <QShowEvent>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineDownloadRequest>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineProfile>
#include <QWebEngineScript>

#include "browser/BrowserScripts.h"
#include "browser/EngineView.h"
#include "browser/NewWindowPolicy.h"
#include "browser/PageFileName.h"
#include "browser/PageBridge.h"
#include "browser/PdfViewer.h"
#include "browser/PopupWindow.h"
#include "browser/ScreenPicker.h"
#include "browser/WebEngineContext.h"
#include "core/NavLog.h"
#include "core/PageScript.h"
#include "core/PrivateFiles.h"

namespace {

QStringList &loadEndScriptList()
{
    static QStringList scripts;
    return scripts;
}

// Download targets handed out but not yet on disk, so two downloads of the same name started
// together still get different files.
QSet<QString> &reservedDownloadPaths()
{
    static QSet<QString> paths;
    return paths;
}

QString uniquePath(const QString &folder, const QString &baseName)
{
    const QFileInfo info(baseName);
    const QString stem = info.completeBaseName().isEmpty() ? baseName : info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() || info.completeBaseName().isEmpty()
                               ? QString()
                               : QLatin1Char('.') + info.suffix();
    QString candidate = QDir(folder).filePath(baseName);
    for (int n = 1; QFileInfo::exists(candidate) || reservedDownloadPaths().contains(candidate);
         ++n) {
        candidate = QDir(folder).filePath(QStringLiteral("%1 (%2)%3").arg(stem).arg(n).arg(suffix));
    }
    reservedDownloadPaths().insert(candidate);
    return candidate;
}

bool isPdfDownload(const QWebEngineDownloadRequest *download)
{
    return download->mimeType().compare(QLatin1String("application/pdf"), Qt::CaseInsensitive) ==
               0 ||
           download->suggestedFileName().endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
}

const QStringList &accountDetectionHosts()
{
    static const QStringList hosts = {
        QStringLiteral("mail.google.com"),    QStringLiteral("outlook.live.com"),
        QStringLiteral("outlook.office.com"), QStringLiteral("outlook.office365.com"),
        QStringLiteral("mail.yahoo.com"),     QStringLiteral("www.icloud.com"),
    };
    return hosts;
}

QString readResource(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << "[BrowserWidget] missing resource" << path;
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

} // namespace

BrowserWidget::BrowserWidget(const QString &profileId, QWidget *parent)
    : QWidget(parent)
    , m_profileId(profileId)
{
    setupBrowser();
}

BrowserWidget::~BrowserWidget()
{
    // The engine view (and with it the page) goes before anything it reports to.
    if (m_view) {
        m_view->disconnect(this);
        if (EnginePage *p = m_view->enginePage())
            p->disconnect(this);
        delete m_view.data();
    }
}

void BrowserWidget::setupBrowser()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = new EngineView(m_profileId, this);
    layout->addWidget(m_view);

    EnginePage *p = m_view->enginePage();
    connect(p, &QWebEnginePage::loadStarted, this, &BrowserWidget::onLoadStarted);
    connect(p, &QWebEnginePage::loadFinished, this, &BrowserWidget::onLoadFinished);
    connect(p, &QWebEnginePage::urlChanged, this, &BrowserWidget::onPageUrlChanged);
    connect(p, &QWebEnginePage::titleChanged, this, [this](const QString &title) {
        m_title = title;
        emit titleChanged(title);
    });
    connect(p, &QWebEnginePage::iconChanged, this, &BrowserWidget::onIconChanged);
    connect(p, &QWebEnginePage::newWindowRequested, this, &BrowserWidget::onNewWindowRequested);
    connect(p, &QWebEnginePage::featurePermissionRequested, this,
            [this](const QUrl &origin, QWebEnginePage::Feature feature) {
                onFeaturePermissionRequested(origin, int(feature));
            });
    connect(p, &QWebEnginePage::featurePermissionRequestCanceled, this,
            [this](const QUrl &origin, QWebEnginePage::Feature feature) {
                dismissPermissionQuestions(origin, int(feature));
                if (feature == QWebEnginePage::MediaVideoCapture ||
                    feature == QWebEnginePage::MediaAudioCapture ||
                    feature == QWebEnginePage::MediaAudioVideoCapture)
                    setMediaState(m_audible, false, false);
            });
    connect(p, &QWebEnginePage::recentlyAudibleChanged, this,
            [this](bool audible) { setMediaState(audible, m_camera, m_microphone); });
    connect(p->profile(), &QWebEngineProfile::downloadRequested, this,
            &BrowserWidget::onDownloadRequested);
    connect(m_view->bridge(), &PageBridge::invoked, this,
            [this](const QString &name, const QStringList &args, const QUrl &sender) {
                onBridgeInvoke(name, args, sender, true);
            });
    // The user chose the menu entry, but the page chose the link: the same rule as for a new
    // window the page asks for.
    connect(m_view, &EngineView::openLinkInNewTabRequested, this, [this](const QUrl &url) {
        if (page() && NewWindowPolicy::allow(url, true, page()->url(), logName()))
            emit openLinkInNewTabRequested(url.toString());
    });
}

EngineView *BrowserWidget::webView() const
{
    // A view whose page is gone (deleted by the engine context at shutdown) counts as gone.
    return m_view && m_view->enginePage() ? m_view.data() : nullptr;
}

QWebEnginePage *BrowserWidget::page() const
{
    EngineView *view = webView();
    return view ? view->enginePage() : nullptr;
}

void BrowserWidget::loadUrl(const QString &url)
{
    if (!webView())
        return;
    const QUrl target = QUrl::fromUserInput(url);
    navLogUrl(QStringLiteral("LOAD [%1] ").arg(logName()), target);
    // Waking also shows the engine view again, which suspending hid.
    setSuspended(false);
    webView()->load(target);
}

void BrowserWidget::goBack()
{
    if (webView())
        webView()->back();
}

void BrowserWidget::goForward()
{
    if (webView())
        webView()->forward();
}

void BrowserWidget::reload()
{
    if (webView())
        webView()->reload();
}

BrowserWidget::JsExecResult BrowserWidget::executeJavaScript(const QString &script)
{
    return executeJavaScript(script, QWebEngineScript::MainWorld);
}

BrowserWidget::JsExecResult BrowserWidget::executeJavaScript(const QString &script, quint32 worldId)
{
    if (!webView())
        return NoView;
    if (!m_loadStarted || m_suspended)
        return NotCreated;
    if (m_loading)
        return Loading;
    page()->runJavaScript(script, worldId);
    return Ran;
}

QString BrowserWidget::jsExecResultName(int result)
{
    switch (result) {
    case Ran:
        return QStringLiteral("ran");
    case NoView:
        return QStringLiteral("no-view");
    case NotCreated:
        return QStringLiteral("not-created");
    case Loading:
        return QStringLiteral("loading");
    default:
        return QStringLiteral("unknown");
    }
}

BrowserWidget::JsExecResult BrowserWidget::fillFocusedField(const QString &value)
{
    // The value travels as one JavaScript literal, so carriage returns, U+2028 and U+2029 reach
    // the field unchanged.
    return executeJavaScript(BrowserScripts::fillField(PageScript::singleQuoted(value)));
}

void BrowserWidget::showFieldVaultButtons(bool showLastPass, bool showBitwarden)
{
    if (!showLastPass && !showBitwarden) {
        hideFieldVaultButtons();
        return;
    }
    QJsonArray buttons;
    if (showLastPass) {
        buttons.append(QJsonObject{{"manager", "lastpass"},
                                   {"title", tr("Fill with LastPass")},
                                   {"svg", readResource(QStringLiteral(":/icons/lastpass.svg"))}});
    }
    if (showBitwarden) {
        buttons.append(QJsonObject{{"manager", "bitwarden"},
                                   {"title", tr("Fill with Bitwarden")},
                                   {"svg", readResource(QStringLiteral(":/icons/bitwarden.svg"))}});
    }
    const QJsonObject config{{"gap", 2},
                             {"size", VaultButtonSize},
                             {"icon", 16},
                             {"inset", 6},
                             {"zIndex", 2147483647.0},
                             {"idleOpacity", 0.8},
                             {"hoverOpacity", 1.0},
                             {"tintOnLight", "#5f6368"},
                             {"tintOnDark", "#e8eaed"},
                             {"clickLifeMs", 2000},
                             {"svgNs", "http://www.w3.org/2000/svg"},
                             {"buttons", buttons}};
    if (executeJavaScript(BrowserScripts::vaultButtons(PageScript::jsonArg(config)),
                          QWebEngineScript::ApplicationWorld) == Ran) {
        m_lastPassButtonShown = showLastPass;
        m_bitwardenButtonShown = showBitwarden;
        // The render widget takes the pointer; it can be replaced with the renderer, so the
        // filter goes on the one in place now (installing it again only moves it to the front).
        if (QWidget *proxy = webView()->focusProxy())
            proxy->installEventFilter(this);
    }
}

void BrowserWidget::hideFieldVaultButtons()
{
    m_lastPassButtonShown = false;
    m_bitwardenButtonShown = false;
    executeJavaScript(BrowserScripts::vaultButtonsRemoval(), QWebEngineScript::ApplicationWorld);
}

bool BrowserWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease && webView() &&
        watched == webView()->focusProxy() && (m_lastPassButtonShown || m_bitwardenButtonShown)) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            const qreal zoom = page()->zoomFactor() > 0 ? page()->zoomFactor() : 1.0;
            confirmVaultClick(mouse->position() / zoom, 0);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void BrowserWidget::confirmVaultClick(const QPointF &cssPoint, int attempt)
{
    // The engine delivers the click to the page after the release it was handed, so the button's
    // record may not be there at the first look.
    constexpr int Attempts = 20;
    constexpr int RetryMs = 25;
    if (!page() || !(m_lastPassButtonShown || m_bitwardenButtonShown))
        return;
    QPointer<BrowserWidget> self(this);
    page()->runJavaScript(
        BrowserScripts::vaultButtonHit(cssPoint.x(), cssPoint.y()),
        QWebEngineScript::ApplicationWorld, [self, cssPoint, attempt](const QVariant &value) {
            if (!self)
                return;
            const QString answer = value.toString();
            if (answer == QLatin1String("pending")) {
                if (attempt + 1 < Attempts) {
                    QTimer::singleShot(RetryMs, self, [self, cssPoint, attempt] {
                        if (self)
                            self->confirmVaultClick(cssPoint, attempt + 1);
                    });
                } else {
                    navLog(QStringLiteral("FIELD_VAULT_CLICK: [%1] no click reached the button")
                               .arg(self->m_profileId));
                }
                return;
            }
            const bool shown =
                (answer == QLatin1String("lastpass") && self->m_lastPassButtonShown) ||
                (answer == QLatin1String("bitwarden") && self->m_bitwardenButtonShown);
            if (shown)
                emit self->fieldVaultClicked(answer);
        });
}

void BrowserWidget::setCaptureDestination(const QString &folder, int count)
{
    if (folder.isEmpty() || count <= 0) {
        clearCaptureDestination();
        return;
    }
    if (!PrivateFiles::makeFolder(folder)) {
        qWarning().noquote() << "[BrowserWidget] cannot create capture folder" << folder;
        clearCaptureDestination();
        return;
    }
    m_captureFolder = folder;
    m_captureCount = count;
}

void BrowserWidget::clearCaptureDestination()
{
    m_captureFolder.clear();
    m_captureCount = 0;
}

void BrowserWidget::beginPageCapture(const QString &captureKey)
{
    if (!webView() || captureKey.isEmpty())
        return;
    if (executeJavaScript(BrowserScripts::pageCapture(PageScript::singleQuoted(captureKey))) == Ran)
        m_activeCaptureKey = captureKey;
    else
        qDebug().noquote() << "[BrowserWidget] page capture not started: the page is not ready";
}

void BrowserWidget::setSuspended(bool suspended)
{
    if (!webView() || suspended == m_suspended)
        return;
    QWebEnginePage *p = page();
    if (suspended) {
        // A visible page cannot be discarded, so the view is hidden first.
        m_suspended = true;
        webView()->hide();
        p->setLifecycleState(QWebEnginePage::LifecycleState::Discarded);
    } else {
        m_suspended = false;
        webView()->show();
        p->setLifecycleState(QWebEnginePage::LifecycleState::Active);
    }
}

bool BrowserWidget::isSuspended() const
{
    return m_suspended;
}

void BrowserWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_suspended)
        setSuspended(false);
}

void BrowserWidget::setLoadEndScripts(const QStringList &scripts)
{
    loadEndScriptList() = scripts;
}

QStringList BrowserWidget::loadEndScripts()
{
    return loadEndScriptList();
}

bool BrowserWidget::openExternally(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https") &&
        scheme != QLatin1String("mailto")) {
        qWarning().noquote() << "[BrowserWidget] not opening externally:" << redactedUrl(url);
        return false;
    }
    if (scheme != QLatin1String("mailto") && url.host().isEmpty()) {
        qWarning().noquote() << "[BrowserWidget] not opening externally:" << redactedUrl(url);
        return false;
    }
    return QDesktopServices::openUrl(url);
}

void BrowserWidget::onLoadStarted()
{
    m_loadStarted = true;
    m_loading = true;
    // Whatever the old document was granted ends with it.
    m_lastPassButtonShown = false;
    m_bitwardenButtonShown = false;
    m_activeCaptureKey.clear();
    // A question still open belongs to the old document; a late Yes must not grant the new one
    // anything or report its camera in use.
    dismissPermissionQuestions();
    if (m_camera || m_microphone)
        setMediaState(m_audible, false, false);
}

void BrowserWidget::onLoadFinished(bool ok)
{
    m_loading = false;
    runLoadEndScripts();
    startAccountDetection();
    emit loadFinished(ok);
}

void BrowserWidget::runLoadEndScripts()
{
    if (!webView())
        return;
    QWebEnginePage *p = page();
    p->runJavaScript(BrowserScripts::fieldTracking(), QWebEngineScript::MainWorld);
    for (const QString &script : std::as_const(loadEndScriptList())) {
        if (!script.isEmpty())
            p->runJavaScript(script, QWebEngineScript::MainWorld);
    }
}

void BrowserWidget::onPageUrlChanged(const QUrl &url)
{
    m_currentUrl = url.toString();
    emit urlChanged(m_currentUrl);
}

void BrowserWidget::onIconChanged(const QIcon &icon)
{
    if (icon.isNull())
        return;
    const QPixmap pixmap = icon.pixmap(32, 32);
    if (pixmap.isNull())
        return;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    pixmap.save(&buffer, "PNG");
    emit faviconChanged(QStringLiteral("data:image/png;base64,") +
                        QString::fromLatin1(png.toBase64()));
}

void BrowserWidget::startAccountDetection()
{
    if (!webView())
        return;
    const QUrl url = page()->url();
    if (!accountDetectionHosts().contains(url.host().toLower()))
        return;
    // Isolated world: the page cannot see or feed this script, and it needs no bridge.
    page()->runJavaScript(BrowserScripts::accountDetection(), QWebEngineScript::ApplicationWorld);
    QTimer::singleShot(1500, this, [this] { pollAccountDetection(0); });
}

void BrowserWidget::pollAccountDetection(int attempt)
{
    if (!webView() || m_loading)
        return;
    QPointer<BrowserWidget> self(this);
    page()->runJavaScript(
        BrowserScripts::accountResult(), QWebEngineScript::ApplicationWorld,
        [self, attempt](const QVariant &value) {
            if (!self)
                return;
            if (!value.isValid() || value.isNull()) {
                if (attempt < 6)
                    QTimer::singleShot(1000, self, [self, attempt] {
                        if (self)
                            self->pollAccountDetection(attempt + 1);
                    });
                return;
            }
            const QVariantMap result = value.toMap();
            const QString email = result.value(QStringLiteral("email")).toString().trimmed();
            const QString avatar = result.value(QStringLiteral("avatar")).toString();
            if (!email.isEmpty() && email.size() <= 254 && email.contains(QLatin1Char('@')) &&
                email != self->m_lastEmail) {
                self->m_lastEmail = email;
                emit self->emailDetected(email);
            }
            if (avatar.startsWith(QLatin1String("data:image/")) && avatar != self->m_lastAvatar) {
                self->m_lastAvatar = avatar;
                emit self->avatarDetected(avatar);
            }
        });
}

void BrowserWidget::onNewWindowRequested(QWebEngineNewWindowRequest &request)
{
    if (!webView())
        return;
    // A request not taken up here is ignored by the engine: the page's window.open gets null.
    if (!NewWindowPolicy::allow(request, page()->url(), logName()))
        return;
    if (request.destination() == QWebEngineNewWindowRequest::InNewDialog) {
        // Kept on the same profile so a sign-in popup shares cookies and window.opener.
        auto *popup = new PopupWindow(m_profileId, window());
        connect(popup, &PopupWindow::popupRequested, this, &BrowserWidget::popupRequested);
        trackPopup(popup);
        request.openIn(popup->page());
        popup->show();
        return;
    }
    const QUrl url = request.requestedUrl();
    if (url.isEmpty()) {
        qDebug() << "[BrowserWidget] new window without an address ignored";
        return;
    }
    emit popupRequested(url.toString());
}

void BrowserWidget::trackPopup(PopupWindow *popup)
{
    m_popups.removeAll(QPointer<PopupWindow>());
    m_popups.append(popup);
    // A sign-in popup may open another; its downloads are this view's as well.
    connect(popup, &PopupWindow::popupOpened, this, &BrowserWidget::trackPopup);
}

void BrowserWidget::setMediaState(bool audio, bool camera, bool microphone)
{
    if (audio == m_audible && camera == m_camera && microphone == m_microphone)
        return;
    m_audible = audio;
    m_camera = camera;
    m_microphone = microphone;
    emit mediaStateChanged(audio, camera, microphone);
}

void BrowserWidget::onFeaturePermissionRequested(const QUrl &origin, int featureValue)
{
    if (!webView())
        return;
    QWebEnginePage *p = page();
    const auto feature = QWebEnginePage::Feature(featureValue);
    const QString who = origin.host().isEmpty() ? origin.toString() : origin.host();

    if (feature == QWebEnginePage::DesktopVideoCapture ||
        feature == QWebEnginePage::DesktopAudioVideoCapture) {
        // The question runs a modal loop, in which the view (and its page) can be closed.
        QPointer<QWebEnginePage> guard(p);
        const bool share = ScreenPicker::ask(this);
        if (!guard) {
            qDebug().noquote() << "[BrowserWidget] screen sharing for" << redactedUrl(origin)
                               << "not answered: the page closed during the question";
            return;
        }
        qDebug().noquote() << "[BrowserWidget] screen sharing for" << redactedUrl(origin)
                           << (share ? "granted" : "denied");
        guard->setFeaturePermission(origin, feature,
                                    share ? QWebEnginePage::PermissionGrantedByUser
                                          : QWebEnginePage::PermissionDeniedByUser);
        return;
    }

    QString question;
    switch (feature) {
    case QWebEnginePage::MediaAudioCapture:
        question = tr("Allow %1 to use your microphone?").arg(who);
        break;
    case QWebEnginePage::MediaVideoCapture:
        question = tr("Allow %1 to use your camera?").arg(who);
        break;
    case QWebEnginePage::MediaAudioVideoCapture:
        question = tr("Allow %1 to use your camera and microphone?").arg(who);
        break;
    case QWebEnginePage::Notifications:
        question = tr("Allow %1 to show notifications?").arg(who);
        break;
    case QWebEnginePage::Geolocation:
        question = tr("Allow %1 to know your location?").arg(who);
        break;
    default:
        p->setFeaturePermission(origin, feature, QWebEnginePage::PermissionDeniedByUser);
        return;
    }
    auto *box = new QMessageBox(QMessageBox::Question, tr("Permission Request"), question,
                                QMessageBox::Yes | QMessageBox::No, this);
    box->setDefaultButton(QMessageBox::No);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setObjectName(QStringLiteral("permissionQuestion"));
    box->setProperty("origin", origin);
    box->setProperty("feature", featureValue);
    QPointer<QWebEnginePage> guard(p);
    connect(box, &QMessageBox::finished, this, [this, guard, origin, feature](int result) {
        if (!guard)
            return;
        const bool granted = result == QMessageBox::Yes;
        guard->setFeaturePermission(origin, feature,
                                    granted ? QWebEnginePage::PermissionGrantedByUser
                                            : QWebEnginePage::PermissionDeniedByUser);
        if (!granted)
            return;
        const bool camera = feature == QWebEnginePage::MediaVideoCapture ||
                            feature == QWebEnginePage::MediaAudioVideoCapture;
        const bool mic = feature == QWebEnginePage::MediaAudioCapture ||
                         feature == QWebEnginePage::MediaAudioVideoCapture;
        if (camera || mic)
            setMediaState(m_audible, m_camera || camera, m_microphone || mic);
    });
    box->open();
}

void BrowserWidget::dismissPermissionQuestions(const QUrl &origin, int feature)
{
    const QList<QMessageBox *> boxes = findChildren<QMessageBox *>(
        QStringLiteral("permissionQuestion"), Qt::FindDirectChildrenOnly);
    for (QMessageBox *box : boxes) {
        if (!origin.isEmpty() && (box->property("origin").toUrl() != origin ||
                                  box->property("feature").toInt() != feature))
            continue;
        // Unanswered: the page hears nothing more of a request that has ended.
        disconnect(box, nullptr, this, nullptr);
        box->hide();
        box->deleteLater();
    }
}

void BrowserWidget::onDownloadRequested(QWebEngineDownloadRequest *download)
{
    if (!webView() || download->state() != QWebEngineDownloadRequest::DownloadRequested)
        return;
    bool fromPopup = false;
    if (download->page() != page()) {
        m_popups.removeAll(QPointer<PopupWindow>());
        for (const QPointer<PopupWindow> &popup : std::as_const(m_popups)) {
            if (popup->page() && popup->page() == download->page())
                fromPopup = true;
        }
        if (!fromPopup)
            return;
    }

    const bool capturing = !m_captureFolder.isEmpty() && m_captureCount > 0;
    // Only a PDF the main frame navigated to replaces the page with the viewer; one that a
    // subframe (an attachment preview) or a download link fetched is saved like any file.
    const bool mainFrameNavigation =
        !fromPopup && download->url() == webView()->enginePage()->lastMainFrameNavigation();
    const bool pdf = !capturing && !download->isSavePageDownload() && mainFrameNavigation &&
                     isPdfDownload(download);
    QString folder;
    if (capturing) {
        folder = m_captureFolder;
        if (--m_captureCount <= 0)
            clearCaptureDestination();
    } else if (pdf) {
        folder = PdfViewer::cacheDir();
    } else {
        folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    }
    QDir().mkpath(folder);
    const QString suggested = download->downloadFileName().isEmpty() ? download->suggestedFileName()
                                                                     : download->downloadFileName();
    QString base = PageFileName::baseName(suggested, QStringLiteral("download"));
    if (pdf && !base.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        base += QStringLiteral(".pdf");
    const QString path = uniquePath(folder, base);
    download->setDownloadDirectory(QFileInfo(path).absolutePath());
    download->setDownloadFileName(QFileInfo(path).fileName());

    connect(download, &QWebEngineDownloadRequest::stateChanged, this,
            [this, path, capturing, pdf](QWebEngineDownloadRequest::DownloadState state) {
                if (state == QWebEngineDownloadRequest::DownloadInProgress)
                    return;
                reservedDownloadPaths().remove(path);
                const bool ok = state == QWebEngineDownloadRequest::DownloadCompleted;
                qDebug().noquote() << "[BrowserWidget] download" << (ok ? "finished:" : "failed:")
                                   << QFileInfo(path).fileName();
                // The engine leaves a finished download with the umask's rights; captures and
                // PDFs stay in the program's own folders, private to their owner.
                if (ok && (capturing || pdf))
                    PrivateFiles::narrow(path);
                // A capture hears of its file before the general end, which may close it.
                if (ok && capturing)
                    emit capturedDownloadFinished(path);
                emit downloadFinished(path, ok);
                if (!ok)
                    return;
                if (pdf && webView()) {
                    PdfViewer::installOn(m_profileId);
                    const QUrl viewer = PdfViewer::viewerUrlFor(QFileInfo(path).fileName());
                    if (!viewer.isEmpty())
                        webView()->load(viewer);
                }
            });
    download->accept();
    if (capturing)
        emit capturedDownloadStarted(path);
}
