// Field assist: values typed before under the focused page field, the vault buttons inside
// log-in fields, and the form history that the pages' submitted forms feed.
#include "window/parts/VaultPart.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QStackedWidget>
#include <QTimer>

#include <cmath>

#include "browser/BrowserManager.h"
#include "browser/BrowserWidget.h"
#include "browser/EngineView.h"
#include "core/NavLog.h"
#include "vault/FormHistoryService.h"
#include "vault/FormHistoryStore.h"
#include "vault/PasswordManagerService.h"
#include "vault/SuggestionPopup.h"
#include "window/WindowContext.h"

namespace {

const QStringList kCredentialFieldHints{QStringLiteral("email"), QStringLiteral("e-mail"),
                                        QStringLiteral("user"),  QStringLiteral("username"),
                                        QStringLiteral("login"), QStringLiteral("userid")};

int rounded(double value)
{
    return int(std::lround(value)); // half away from zero
}

} // namespace

bool VaultPart::isHistoryField(const QString &type)
{
    return FormHistoryStore::isHistoryType(type.toLower());
}

bool VaultPart::isCredentialField(const QString &type, const QString &name, const QString &id,
                                  const QString &autocomplete)
{
    const QString t = type.toLower();
    if (t == QLatin1String("password") || t == QLatin1String("email"))
        return true;
    if (!t.isEmpty() && t != QLatin1String("text"))
        return false;
    const QString text = (name + QLatin1Char(' ') + id + QLatin1Char(' ') + autocomplete).toLower();
    for (const QString &hint : kCredentialFieldHints) {
        if (text.contains(hint))
            return true;
    }
    return false;
}

void VaultPart::initFieldAssist()
{
    m_formHistory = new FormHistoryService(this);
    m_formHistoryStore = new FormHistoryStore(this);
    m_fieldBlurTimer = new QTimer(this);
    m_fieldBlurTimer->setSingleShot(true);
    m_fieldBlurTimer->setInterval(150);

    BrowserManager *browsers = m_window.stores().browsers;
    connect(browsers, &BrowserManager::fieldFocused, this, &VaultPart::onFieldFocused);
    connect(browsers, &BrowserManager::fieldBlurred, this, &VaultPart::onFieldBlurred);
    connect(browsers, &BrowserManager::fieldRectChanged, this, &VaultPart::onFieldRectChanged);
    connect(browsers, &BrowserManager::fieldVaultClicked, this, &VaultPart::onFieldVaultClicked);
    connect(browsers, &BrowserManager::fieldHistorySubmitted, this,
            &VaultPart::onFieldHistorySubmitted);
    connect(m_fieldBlurTimer, &QTimer::timeout, this,
            [this] { hideFieldOverlays(QStringLiteral("blur-timer")); });
    if (QStackedWidget *stack = m_window.chrome().browserStack)
        connect(stack, &QStackedWidget::currentChanged, this,
                [this] { hideFieldOverlays(QStringLiteral("stack-switch")); });
}

SuggestionPopup *VaultPart::suggestionPopup()
{
    if (m_suggestionPopup)
        return m_suggestionPopup;
    m_suggestionPopup = new SuggestionPopup(dialogParent());
    connect(m_suggestionPopup, &SuggestionPopup::suggestionChosen, this,
            [this](const QString &value) {
                // Only the view that reported the field gets its values.
                if (m_fieldBrowser)
                    m_fieldBrowser->fillFocusedField(value);
                else
                    navLog(QStringLiteral("FIELD_SUGGESTION_ABORT: field browser gone"));
            });
    return m_suggestionPopup;
}

QPoint VaultPart::fieldPointToGlobal(double x, double y) const
{
    // The page reports CSS pixels of its viewport, which is the engine view's widget.
    QWidget *from = m_fieldBrowser ? static_cast<QWidget *>(m_fieldBrowser->webView()) : nullptr;
    if (!from)
        from = m_fieldBrowser.data();
    const QPoint local(rounded(x), rounded(y));
    return from ? from->mapToGlobal(local) : local;
}

void VaultPart::onFieldFocused(BrowserWidget *webView, const QString &json)
{
    m_fieldBlurTimer->stop();
    const QJsonObject field = QJsonDocument::fromJson(json.toUtf8()).object();
    const QJsonObject rect = field.value(QLatin1String("rect")).toObject();
    m_fieldName = field.value(QLatin1String("name")).toString();
    m_fieldLeft = rect.value(QLatin1String("left")).toDouble();
    m_fieldTop = rect.value(QLatin1String("top")).toDouble();
    m_fieldWidth = rect.value(QLatin1String("width")).toDouble();
    m_fieldHeight = rect.value(QLatin1String("height")).toDouble();
    const QString type = field.value(QLatin1String("type")).toString();
    const QString id = field.value(QLatin1String("id")).toString();
    const QString autocomplete = field.value(QLatin1String("autocomplete")).toString();

    m_fieldBrowser = webView;
    if (!webView) {
        hideFieldOverlays(QStringLiteral("focus-without-browser"));
        return;
    }
    m_fieldSuggestionsShown = false;
    if (isHistoryField(type) && !m_fieldName.isEmpty()) {
        const QStringList values = m_formHistory->suggestionsFor(webView->profileId(), m_fieldName);
        if (!values.isEmpty()) {
            suggestionPopup()->setSuggestions(values);
            m_fieldSuggestionsShown = true;
        }
    }
    if (isCredentialField(type, m_fieldName, id, autocomplete)) {
        // A log-in field of the first page does not make the service before its time: until
        // then neither is connected.
        m_fieldLastPassShown = isLastPassLoggedIn();
        m_fieldBitwardenShown = isBitwardenUnlocked();
        m_fieldVaultButtonsShown = m_fieldLastPassShown || m_fieldBitwardenShown;
        if (m_fieldVaultButtonsShown)
            webView->showFieldVaultButtons(m_fieldLastPassShown, m_fieldBitwardenShown);
        else
            webView->hideFieldVaultButtons();
    } else {
        m_fieldVaultButtonsShown = m_fieldLastPassShown = m_fieldBitwardenShown = false;
        webView->hideFieldVaultButtons();
    }
    anchorFieldOverlays();
}

void VaultPart::onFieldBlurred(BrowserWidget *webView)
{
    if (!webView || !m_fieldBrowser || m_fieldBrowser.data() != webView)
        return;
    if (m_fieldVaultButtonsShown)
        navLog(QStringLiteral("FIELD_BLURRED: vault buttons hide scheduled"));
    m_fieldBlurTimer->start();
}

void VaultPart::onFieldRectChanged(BrowserWidget *webView, const QString &json)
{
    if (!webView || !m_fieldBrowser || m_fieldBrowser.data() != webView)
        return;
    const QJsonObject rect =
        QJsonDocument::fromJson(json.toUtf8()).object().value(QLatin1String("rect")).toObject();
    m_fieldLeft = rect.value(QLatin1String("left")).toDouble();
    m_fieldTop = rect.value(QLatin1String("top")).toDouble();
    m_fieldWidth = rect.value(QLatin1String("width")).toDouble();
    m_fieldHeight = rect.value(QLatin1String("height")).toDouble();
    anchorFieldOverlays();
}

void VaultPart::anchorFieldOverlays()
{
    if (!m_fieldBrowser) {
        hideFieldOverlays(QStringLiteral("anchor-without-browser"));
        return;
    }
    if (!m_fieldSuggestionsShown) {
        if (m_suggestionPopup)
            m_suggestionPopup->hide();
        return;
    }
    const QPoint below = fieldPointToGlobal(m_fieldLeft, m_fieldTop + m_fieldHeight);
    suggestionPopup()->showAt(below + QPoint(0, 2));
}

void VaultPart::hideFieldOverlays(const QString &reason)
{
    if (m_fieldVaultButtonsShown) {
        navLog(QStringLiteral("FIELD_OVERLAY_HIDE: %1").arg(reason));
        if (m_fieldBrowser)
            m_fieldBrowser->hideFieldVaultButtons();
    }
    m_fieldVaultButtonsShown = m_fieldLastPassShown = m_fieldBitwardenShown = false;
    m_fieldSuggestionsShown = false;
    if (m_suggestionPopup)
        m_suggestionPopup->hide();
}

void VaultPart::onFieldVaultClicked(BrowserWidget *webView, const QString &manager)
{
    // The view drops clicks on buttons it has not shown; this side checks its own record too.
    const bool shown =
        (manager == QLatin1String("bitwarden")) ? m_fieldBitwardenShown : m_fieldLastPassShown;
    if (!webView || !m_fieldBrowser || m_fieldBrowser.data() != webView ||
        !m_fieldVaultButtonsShown || !shown) {
        navLog(QStringLiteral("FIELD_VAULT_IGNORED: %1, buttons not showing for that browser")
                   .arg(manager));
        return;
    }
    navLog(QStringLiteral("FIELD_VAULT_CLICK: %1").arg(manager));
    runFieldVaultFill(manager == QLatin1String("bitwarden") ? &VaultPart::onBitwardenButtonClicked
                                                            : &VaultPart::onFieldLastPassClicked);
}

void VaultPart::runFieldVaultFill(FieldFillHandler handler)
{
    if (!m_fieldBrowser) {
        hideFieldOverlays(QStringLiteral("vault-click"));
        navLog(QStringLiteral("FIELD_VAULT_ABORT: field browser gone"));
        return;
    }
    const QPoint anchor =
        fieldPointToGlobal(m_fieldLeft + m_fieldWidth, m_fieldTop + m_fieldHeight);
    const QPointer<BrowserWidget> target = m_fieldBrowser;
    hideFieldOverlays(QStringLiteral("vault-click"));
    // The page's click handling ends before the fill opens its dialogs and popups.
    QTimer::singleShot(0, this,
                       [this, handler, target, anchor] { (this->*handler)(target, anchor); });
}

void VaultPart::onFieldHistorySubmitted(BrowserWidget *webView, const QString &json)
{
    if (!webView || !m_formHistoryStore)
        return;
    m_formHistoryStore->recordReportLater(webView->profileId(), json);
}
