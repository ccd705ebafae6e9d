#include "dialogs/AboutDialog.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/SettingsStorage.h"
#include "core/WebsiteBaseUrl.h"
#include "style/Style.h"

namespace {

QLabel *textLabel(const QString &text, const char *role, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setAlignment(Qt::AlignCenter);
    label->setProperty("aboutRole", QLatin1String(role));
    return label;
}

} // namespace

AboutDialog::AboutDialog(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(tr("About Tessaravine"));
    setFixedSize(380, 320);
    setStyleSheet(QStringLiteral("QDialog { background: %1; }").arg(Style::Color::Background) +
                  contentStyle());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(8);
    layout->setAlignment(Qt::AlignHCenter);
    buildContent(layout);
}

QString AboutDialog::contentStyle()
{
    return QStringLiteral("QLabel[aboutRole=\"main\"] { color: %1; font-size: 14px; "
                          "background: transparent; }"
                          "QLabel[aboutRole=\"minor\"] { color: %2; font-size: 12px; "
                          "background: transparent; }"
                          "QLabel#aboutWordmark { background: transparent; }")
               .arg(Style::Color::Primary, Style::Color::Secondary) +
           Style::linkButtonStyle().replace(QStringLiteral("QPushButton"),
                                            QStringLiteral("QPushButton[aboutRole=\"link\"]"));
}

void AboutDialog::buildContent(QVBoxLayout *layout)
{
    QWidget *parent = layout->parentWidget();

    auto *wordmark = new QLabel(parent);
    wordmark->setObjectName(QStringLiteral("aboutWordmark"));
    wordmark->setAlignment(Qt::AlignCenter);
    const QPixmap picture(QStringLiteral(":/icons/tessaravine_wordmark.png"));
    if (!picture.isNull())
        wordmark->setPixmap(picture.scaledToHeight(36, Qt::SmoothTransformation));
    else
        qWarning("[AboutDialog] the wordmark :/icons/tessaravine_wordmark.png did not load");
    layout->addWidget(wordmark, 0, Qt::AlignHCenter);

    QLabel *version = textLabel(QCoreApplication::translate("AboutDialog", "Version %1")
                                    .arg(QCoreApplication::applicationVersion()),
                                "minor", parent);
    version->setObjectName(QStringLiteral("aboutVersion"));
    layout->addWidget(version, 0, Qt::AlignHCenter);
    layout->addWidget(textLabel(QCoreApplication::translate("AboutDialog", "Multi-profile browser"),
                                "main", parent),
                      0, Qt::AlignHCenter);
    layout->addWidget(
        textLabel(QCoreApplication::translate("AboutDialog", "© Ostrevane. All rights reserved."),
                  "minor", parent),
        0, Qt::AlignHCenter);
    layout->addStretch();

    // Read once: the links point where the site was when the content was built.
    const SettingsStorage settings;
    QString reason;
    const QUrl site = WebsiteBaseUrl::resolve(&settings, &reason);
    if (site.isEmpty())
        qWarning("[AboutDialog] the terms and privacy links are disabled: %s", qPrintable(reason));

    const auto addLink = [&](const char *text, const QString &name, const QString &path) {
        auto *link = new QPushButton(QCoreApplication::translate("AboutDialog", text), parent);
        link->setObjectName(name);
        link->setCursor(Qt::PointingHandCursor);
        link->setProperty("aboutRole", QLatin1String("link"));
        link->setAutoDefault(false);
        const QUrl target = WebsiteBaseUrl::page(site, path);
        link->setEnabled(target.isValid() && !target.isEmpty());
        QObject::connect(link, &QPushButton::clicked, link, [target] {
            if (!QDesktopServices::openUrl(target))
                qWarning("[AboutDialog] the desktop browser did not open %s",
                         qPrintable(target.toString()));
        });
        layout->addWidget(link, 0, Qt::AlignHCenter);
    };
    addLink(QT_TRANSLATE_NOOP("AboutDialog", "Terms && Conditions"), QStringLiteral("termsLink"),
            QStringLiteral("/terms.html"));
    addLink(QT_TRANSLATE_NOOP("AboutDialog", "Privacy Policy"), QStringLiteral("privacyLink"),
            QStringLiteral("/privacy.html"));
}
