#include "widgets/NavBar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QUrl>

#include "core/SettingsStorage.h"
#include "style/Style.h"

namespace {

constexpr int BarHeight = 36;
constexpr int ButtonSize = 28;
// As high as the buttons: with the 14 px radius the field's ends are half circles.
constexpr int FieldHeight = 28;
constexpr int InstallButtonHeight = 26;
constexpr int InstallButtonInset = 4;

bool hasWhiteSpace(const QString &text)
{
    for (const QChar c : text) {
        if (c.isSpace())
            return true;
    }
    return false;
}

bool isPort(const QString &digits)
{
    bool ok = false;
    const int port = digits.toInt(&ok);
    return ok && port >= 1 && port <= 65535;
}

// Local servers (a development server on localhost, a device on a bare host name with a port)
// rarely speak TLS, so these forms get "http://". Without this a bare "localhost:8080" would
// go to the search engine, having no dot.
bool isLocalHostForm(const QString &text)
{
    static const QRegularExpression loopback(
        QStringLiteral(
            "^(?:localhost|127(?:\\.\\d{1,3}){3}|\\[::1\\])(?::(\\d{1,5}))?(?:[/?#]\\S*)?$"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression hostWithPort(
        QStringLiteral("^[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?:(\\d{1,5})(?:[/?#]\\S*)?$"));

    QRegularExpressionMatch match = loopback.match(text);
    if (match.hasMatch())
        return !match.hasCaptured(1) || isPort(match.captured(1));
    match = hostWithPort.match(text);
    return match.hasMatch() && isPort(match.captured(1));
}

} // namespace

NavBar::NavBar(QWidget *parent)
    : QWidget(parent)
    , m_browsingForExtension(false)
{
    setupUI();
}

QString NavBar::searchHost()
{
    return QStringLiteral("www.google.com");
}

QUrl NavBar::webStoreUrl()
{
    const auto httpsOnly = [](const QString &text) {
        const QUrl url(text.trimmed(), QUrl::StrictMode);
        return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty()
                   ? url
                   : QUrl();
    };
    const QString fromEnv = qEnvironmentVariable("TSV_WEBSTORE_URL");
    if (!fromEnv.isEmpty()) {
        const QUrl url = httpsOnly(fromEnv);
        if (url.isValid())
            return url;
        qWarning("[NavBar] ignoring TSV_WEBSTORE_URL: not an https address");
    }
    const QString fromSettings = SettingsStorage().get(QStringLiteral("webStoreUrl")).toString();
    if (!fromSettings.isEmpty()) {
        const QUrl url = httpsOnly(fromSettings);
        if (url.isValid())
            return url;
        qWarning("[NavBar] ignoring the setting webStoreUrl: not an https address");
    }
    return QUrl(QStringLiteral("https://chromewebstore.google.com"));
}

QString NavBar::webStoreHost()
{
    const QUrl store = webStoreUrl();
    return store.port() < 0 ? store.host()
                            : store.host() + QLatin1Char(':') + QString::number(store.port());
}

QString NavBar::normalizeInput(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return QString();

    // A scheme typed in capitals is still a scheme; only the scheme itself is lowered.
    static const QRegularExpression webScheme(QStringLiteral("^(https?)://"),
                                              QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch scheme = webScheme.match(trimmed);
    if (scheme.hasMatch())
        return scheme.captured(1).toLower() + trimmed.mid(scheme.capturedLength(1));

    if (!hasWhiteSpace(trimmed)) {
        if (isLocalHostForm(trimmed))
            return QStringLiteral("http://") + trimmed;
        if (trimmed.contains(QLatin1Char('.')))
            return QStringLiteral("https://") + trimmed;
    }

    // Every character outside the unreserved set is percent-encoded from its UTF-8 bytes, so
    // "+", "&" and "#" reach the engine as text rather than as query syntax.
    return QStringLiteral("https://") + searchHost() + QStringLiteral("/search?q=") +
           QString::fromLatin1(QUrl::toPercentEncoding(trimmed));
}

void NavBar::setupUI()
{
    setFixedHeight(BarHeight);
    setObjectName(QStringLiteral("navBar"));
    // A plain QWidget paints no style-sheet background or border of its own: without this the
    // window sheet's bar background and the line under the bar never reach the screen.
    setAttribute(Qt::WA_StyledBackground);

    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(10, 2, 10, 2);
    m_layout->setSpacing(5);

    auto makeNavButton = [this](const QString &glyph) {
        auto *button = new QPushButton(glyph, this);
        button->setFixedSize(ButtonSize, ButtonSize);
        button->setObjectName(QStringLiteral("navBtn"));
        button->setCursor(Qt::PointingHandCursor);
        return button;
    };

    m_backBtn = makeNavButton(QStringLiteral("<"));
    m_forwardBtn = makeNavButton(QStringLiteral(">"));
    m_refreshBtn = makeNavButton(QStringLiteral("↻"));
    connect(m_backBtn, &QPushButton::clicked, this, &NavBar::backRequested);
    connect(m_forwardBtn, &QPushButton::clicked, this, &NavBar::forwardRequested);
    connect(m_refreshBtn, &QPushButton::clicked, this, &NavBar::refreshRequested);

    m_addressBar = new QLineEdit(this);
    m_addressBar->setPlaceholderText(tr("Enter URL or search..."));
    m_addressBar->setObjectName(QStringLiteral("addressBar"));
    m_addressBar->setFixedHeight(FieldHeight);
    connect(m_addressBar, &QLineEdit::returnPressed, this, &NavBar::onAddressBarReturnPressed);
    // The install button floats over the field, outside the layout: follow the field when the
    // window is resized or when the bar is laid out after the button was placed.
    m_addressBar->installEventFilter(this);

    m_bookmarkBtn = makeNavButton(QStringLiteral("☆"));
    m_bookmarkBtn->setToolTip(tr("Add bookmark"));
    connect(m_bookmarkBtn, &QPushButton::clicked, this, &NavBar::addBookmarkRequested);

    m_installBtn = new QPushButton(tr("Install This Extension"), this);
    m_installBtn->setObjectName(QStringLiteral("installExtensionBtn"));
    m_installBtn->setCursor(Qt::PointingHandCursor);
    m_installBtn->hide();
    connect(m_installBtn, &QPushButton::clicked, this, &NavBar::onInstallExtensionClicked);

    m_layout->addWidget(m_backBtn);
    m_layout->addWidget(m_forwardBtn);
    m_layout->addWidget(m_refreshBtn);
    m_layout->addWidget(m_addressBar, 1);
    m_layout->addWidget(m_bookmarkBtn);

    applyTheme();
}

QString NavBar::installButtonStyle() const
{
    return Style::primaryButtonStyle();
}

void NavBar::setUrl(const QString &url)
{
    if (m_addressBar->hasFocus()) {
        const bool allSelected = m_addressBar->selectedText() == m_addressBar->text();
        m_addressBar->setText(url);
        if (allSelected)
            m_addressBar->selectAll();
    } else {
        m_addressBar->setText(url);
    }

    if (m_browsingForExtension && url.contains(webStoreHost() + QStringLiteral("/detail/"))) {
        resetInstallButtonState();
        updateInstallButtonPosition();
        m_installBtn->raise();
        m_installBtn->show();
    } else {
        m_installBtn->hide();
    }
}

QString NavBar::url() const
{
    return m_addressBar->text();
}

void NavBar::focusAddressBar()
{
    m_addressBar->setFocus(Qt::ShortcutFocusReason);
    m_addressBar->selectAll();
}

bool NavBar::isEditingAddress() const
{
    return m_addressBar->hasFocus() && m_addressBar->isModified();
}

void NavBar::setBrowsingForExtension(bool browsing)
{
    m_browsingForExtension = browsing;
    if (!browsing) {
        m_installBtn->hide();
        resetInstallButtonState();
    }
}

void NavBar::resetInstallButtonState()
{
    m_installBtn->setText(tr("Install This Extension"));
    m_installBtn->setEnabled(true);
}

void NavBar::updateInstallButtonPosition()
{
    // The style sheet's minimum height would make a plain resize() 28 px high.
    m_installBtn->ensurePolished();
    const int width = m_installBtn->sizeHint().width();
    m_installBtn->setFixedSize(width, InstallButtonHeight);
    const QRect field = m_addressBar->geometry();
    m_installBtn->move(field.right() - width - InstallButtonInset,
                       field.top() + (field.height() - InstallButtonHeight) / 2);
}

void NavBar::applyTheme()
{
    if (m_installBtn) {
        m_installBtn->setStyleSheet(installButtonStyle());
        if (m_installBtn->isVisibleTo(this))
            updateInstallButtonPosition();
    }
    m_addressBar->setStyleSheet(
        QStringLiteral("QLineEdit#addressBar { background: %1; border: 1px solid %2; "
                       "border-radius: 14px; padding: 0 12px; color: %3; }"
                       "QLineEdit#addressBar:focus { border-color: #3B82F6; }")
            .arg(Style::Color::Input, Style::Color::Border, Style::Color::Primary));
}

void NavBar::onAddressBarReturnPressed()
{
    const QString url = normalizeInput(m_addressBar->text());
    if (url.isEmpty())
        return;
    // The typed text stays; clearing the flag lets the view's next address replace it.
    m_addressBar->setModified(false);
    emit navigateRequested(url);
}

void NavBar::onInstallExtensionClicked()
{
    // A second click could start a second download of the same extension.
    if (!m_installBtn->isEnabled())
        return;
    const QString url = m_addressBar->text();
    m_installBtn->setText(tr("Installing..."));
    m_installBtn->setEnabled(false);
    emit installExtensionRequested(url);
}

bool NavBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_addressBar &&
        (event->type() == QEvent::Resize || event->type() == QEvent::Move) &&
        m_installBtn->isVisibleTo(this))
        updateInstallButtonPosition();
    return QWidget::eventFilter(watched, event);
}
