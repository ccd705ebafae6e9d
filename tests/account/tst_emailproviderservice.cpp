#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

#include "TestKit.h"
#include "account/EmailProviderService.h"

Q_DECLARE_METATYPE(EmailProvider)

namespace {

// A stand-in dig first on PATH and a service that asks only dig.
struct DigFixture
{
    DigFixture()
        : dig(home.filePath(QStringLiteral("bin")), QStringLiteral("dig"))
    {
        TestKit::StandIn::prependToPath(home.filePath(QStringLiteral("bin")));
        service.setResolver(EmailProviderService::Resolver::DigOnly);
    }

    TestKit::TempHome home;
    TestKit::ScopedEnv path{"PATH", qgetenv("PATH")};
    TestKit::StandIn dig;
    EmailProviderService service;
    QSignalSpy detected{&service, &EmailProviderService::providerDetected};
    QSignalSpy failed{&service, &EmailProviderService::detectionFailed};

    bool waitForAnswer(int timeoutMs = 3000)
    {
        QElapsedTimer clock;
        clock.start();
        while (detected.isEmpty() && failed.isEmpty() && clock.elapsed() < timeoutMs)
            QTest::qWait(20);
        return !detected.isEmpty() || !failed.isEmpty();
    }
};

} // namespace

class TestEmailProviderService : public QObject
{
    Q_OBJECT

private slots:
    void providerTable()
    {
        EmailProviderService service;
        const QList<EmailProviderInfo> rows = service.allProviders();
        QCOMPARE(rows.size(), 5);
        const QList<int> domainCounts{2, 4, 3, 3, 0};
        const QList<int> patternCounts{2, 2, 2, 2, 0};
        const QStringList icons{":/icons/gmail.svg", ":/icons/outlook.svg", ":/icons/yahoo.svg",
                                ":/icons/icloud.svg", ":/icons/email.svg"};
        for (int i = 0; i < rows.size(); ++i) {
            const EmailProviderInfo &row = rows.at(i);
            QCOMPARE(int(row.provider), i);
            QCOMPARE(row.domains.size(), domainCounts.at(i));
            QCOMPARE(row.mxPatterns.size(), patternCounts.at(i));
            QCOMPARE(row.iconPath, icons.at(i));
            for (const QString &text : row.domains + row.mxPatterns)
                QCOMPARE(text, text.toLower());
            if (row.provider != EmailProvider::Generic) {
                QVERIFY(row.loginUrl.startsWith(QLatin1String("https://")));
                QVERIFY(row.webmailUrl.startsWith(QLatin1String("https://")));
            }
        }
        QCOMPARE(rows.last().name, QStringLiteral("Email"));
        QVERIFY(rows.last().loginUrl.isEmpty());
        QVERIFY(
            rows.first().loginUrl.contains(QLatin1String("/ServiceLogin?service=mail&continue=")));
        QVERIFY(rows.first().loginUrl.endsWith(QLatin1String("/mail/")));
        // Out-of-range values fall back to the generic row.
        QCOMPARE(service.providerInfo(EmailProvider(7)).provider, EmailProvider::Generic);
        QCOMPARE(service.providerInfo(EmailProvider(-1)).provider, EmailProvider::Generic);
    }

    void keys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<EmailProvider>("provider");
        QTest::addColumn<QString>("backToKey");
        QTest::newRow("google") << "google" << EmailProvider::Google << "google";
        QTest::newRow("microsoft") << "microsoft" << EmailProvider::Microsoft << "microsoft";
        QTest::newRow("yahoo") << "yahoo" << EmailProvider::Yahoo << "yahoo";
        QTest::newRow("apple") << "apple" << EmailProvider::Apple << "apple";
        QTest::newRow("generic") << "generic" << EmailProvider::Generic << "generic";
        QTest::newRow("capital G") << "Google" << EmailProvider::Generic << "generic";
        QTest::newRow("blank") << " yahoo" << EmailProvider::Generic << "generic";
        QTest::newRow("empty") << "" << EmailProvider::Generic << "generic";
    }
    void keys()
    {
        QFETCH(QString, key);
        QFETCH(EmailProvider, provider);
        QFETCH(QString, backToKey);
        EmailProviderService service;
        QCOMPARE(EmailProviderService::keyToProvider(key), provider);
        QCOMPARE(EmailProviderService::providerToKey(provider), backToKey);
        QCOMPARE(service.providerInfoByKey(key).provider, provider);
    }

    void detectByDomain_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("domain");
        QTest::addColumn<EmailProvider>("provider");
        QTest::newRow("gmail") << "me@gmail.com"
                               << "gmail.com" << EmailProvider::Google;
        QTest::newRow("capitals and trailing blank") << "Me@GoogleMail.COM  "
                                                     << "googlemail.com" << EmailProvider::Google;
        QTest::newRow("hotmail") << "a@hotmail.com"
                                 << "hotmail.com" << EmailProvider::Microsoft;
        QTest::newRow("msn") << "a@msn.com"
                             << "msn.com" << EmailProvider::Microsoft;
        QTest::newRow("aol") << "a@aol.com"
                             << "aol.com" << EmailProvider::Yahoo;
        QTest::newRow("mac") << "a@mac.com"
                             << "mac.com" << EmailProvider::Apple;
        QTest::newRow("two at signs") << "a@b@gmail.com"
                                      << "b@gmail.com" << EmailProvider::Generic;
        QTest::newRow("subdomain is not the domain") << "a@mail.gmail.com"
                                                     << "mail.gmail.com" << EmailProvider::Generic;
        QTest::newRow("unknown") << "a@example.org"
                                 << "example.org" << EmailProvider::Generic;
        QTest::newRow("no at sign") << "gmail.com"
                                    << "" << EmailProvider::Generic;
        QTest::newRow("nothing after @") << "a@"
                                         << "" << EmailProvider::Generic;
        QTest::newRow("empty") << ""
                               << "" << EmailProvider::Generic;
    }
    void detectByDomain()
    {
        QFETCH(QString, email);
        QFETCH(QString, domain);
        QFETCH(EmailProvider, provider);
        EmailProviderService service;
        QCOMPARE(EmailProviderService::extractDomain(email), domain);
        QCOMPARE(service.detectByDomain(email).provider, provider);
    }

    void matchExchange_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<EmailProvider>("provider");
        QTest::newRow("google mx") << "aspmx.l.google.com." << EmailProvider::Google;
        QTest::newRow("google with country suffix")
            << "alt1.aspmx.l.google.com.au" << EmailProvider::Google;
        QTest::newRow("capitals") << "ASPMX.L.GOOGLE.COM" << EmailProvider::Google;
        QTest::newRow("microsoft 365")
            << "contoso-com.mail.protection.outlook.com" << EmailProvider::Microsoft;
        QTest::newRow("yahoo") << "mta6.am0.yahoodns.net" << EmailProvider::Yahoo;
        QTest::newRow("icloud") << "mx01.mail.icloud.com." << EmailProvider::Apple;
        QTest::newRow("unknown") << "mx.example.org" << EmailProvider::Generic;
        QTest::newRow("empty") << "" << EmailProvider::Generic;
    }
    void matchExchange()
    {
        QFETCH(QString, host);
        QFETCH(EmailProvider, provider);
        EmailProviderService service;
        QCOMPARE(service.matchExchange(host).provider, provider);
    }

    void genericWebmailUrl_data()
    {
        QTest::addColumn<QString>("exchange");
        QTest::addColumn<QString>("domain");
        QTest::addColumn<QString>("url");
        QTest::newRow("trailing dot") << " MX.Example.org. "
                                      << "example.org"
                                      << "https://mx.example.org";
        QTest::newRow("one dot only") << "mx.example.org.."
                                      << "example.org"
                                      << "https://mx.example.org.";
        QTest::newRow("empty exchange") << ""
                                        << "example.org"
                                        << "https://example.org";
        QTest::newRow("both empty") << ""
                                    << ""
                                    << "";
    }
    void genericWebmailUrl()
    {
        QFETCH(QString, exchange);
        QFETCH(QString, domain);
        QFETCH(QString, url);
        QCOMPARE(EmailProviderService::genericWebmailUrl(exchange, domain), url);
    }

    void plainHostNames_data()
    {
        QTest::addColumn<QString>("domain");
        QTest::addColumn<bool>("plain");
        QTest::newRow("ordinary") << "mail-1.example.org" << true;
        QTest::newRow("option-like hyphen") << "-f/etc/passwd" << false;
        QTest::newRow("hyphen first") << "-example.org" << false;
        QTest::newRow("dig query option") << "+tcp" << false;
        QTest::newRow("blank inside") << "example org" << false;
        QTest::newRow("semicolon") << "example.org;ls" << false;
        QTest::newRow("non-ascii") << QStringLiteral("bücher.de") << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("trailing line feed") << "example.org\n" << false;
    }
    void plainHostNames()
    {
        QFETCH(QString, domain);
        QFETCH(bool, plain);
        QCOMPARE(EmailProviderService::isPlainHostName(domain), plain);
    }

    // Recorded `dig +short MX` answers, end to end through a stand-in dig.
    void digAnswers_data()
    {
        QTest::addColumn<QByteArray>("output");
        QTest::addColumn<EmailProvider>("provider");
        QTest::addColumn<QString>("loginUrl");
        QTest::newRow("google workspace")
            << QByteArray("1 aspmx.l.google.com.\n5 alt1.aspmx.l.google.com.\n")
            << EmailProvider::Google << "";
        QTest::newRow("second record matches, unsorted order")
            << QByteArray("20 mx2.example.org.\n10 example-org.mail.protection.outlook.com.\n")
            << EmailProvider::Microsoft << "";
        QTest::newRow("no provider: first host without the dot")
            << QByteArray("20 MX2.Example.org.\n10 mx1.example.org.\n") << EmailProvider::Generic
            << "https://mx2.example.org";
        QTest::newRow("garbage lines skipped, nothing usable")
            << QByteArray("oneword\n\n   \n") << EmailProvider::Generic << "https://example.org";
        QTest::newRow("blank runs and CRLF")
            << QByteArray("  10\t\tmx01.mail.icloud.com.\r\n") << EmailProvider::Apple << "";
    }
    void digAnswers()
    {
        QFETCH(QByteArray, output);
        QFETCH(EmailProvider, provider);
        QFETCH(QString, loginUrl);
        DigFixture f;
        f.dig.setDefaultReply({output, {}, 0});
        f.service.detectByMxLookup(QStringLiteral("someone@Example.org"));
        QVERIFY(f.detected.isEmpty() && f.failed.isEmpty()); // never answers inside the call
        QVERIFY(f.waitForAnswer());
        QCOMPARE(f.failed.size(), 0);
        QCOMPARE(f.detected.size(), 1);
        QCOMPARE(f.detected.first().at(0).toString(), QStringLiteral("someone@Example.org"));
        const auto row = f.detected.first().at(1).value<EmailProviderInfo>();
        QCOMPARE(row.provider, provider);
        if (provider == EmailProvider::Generic) {
            QCOMPARE(row.loginUrl, loginUrl);
            QCOMPARE(row.webmailUrl, loginUrl);
        } else {
            QCOMPARE(row.loginUrl, f.service.providerInfo(provider).loginUrl);
        }
        const QList<TestKit::StandInCall> calls = f.dig.calls();
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls.first().args, QStringList({"+short", "MX", "example.org"}));
        QVERIFY(!f.service.isLookupRunning());
    }

    void digFailures_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QByteArray>("output");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<int>("digCalls");
        QTest::newRow("empty output") << "a@example.org" << QByteArray("\n  \n") << 0 << 1;
        QTest::newRow("dig fails") << "a@example.org" << QByteArray() << 9 << 1;
        QTest::newRow("domain like an option")
            << "a@-version" << QByteArray("1 x.google.com.") << 0 << 0;
        QTest::newRow("domain with a plus") << "a@+tcp" << QByteArray("1 x.google.com.") << 0 << 0;
        QTest::newRow("domain with a blank")
            << "a@exa mple.org" << QByteArray("1 x.google.com.") << 0 << 0;
    }
    void digFailures()
    {
        QFETCH(QString, email);
        QFETCH(QByteArray, output);
        QFETCH(int, exitCode);
        QFETCH(int, digCalls);
        DigFixture f;
        f.dig.setDefaultReply({output, {}, exitCode});
        f.service.detectByMxLookup(email);
        QVERIFY(f.waitForAnswer());
        QCOMPARE(f.detected.size(), 0);
        QCOMPARE(f.failed.size(), 1);
        QCOMPARE(f.failed.first().at(0).toString(), email);
        QCOMPARE(f.dig.calls().size(), digCalls);
    }

    void noDomainFailsAtOnce()
    {
        DigFixture f;
        f.service.detectByMxLookup(QStringLiteral("not-an-address"));
        QCOMPARE(f.failed.size(), 1);
        QCOMPARE(f.failed.first().at(0).toString(), QStringLiteral("not-an-address"));
        QVERIFY(!f.service.isLookupRunning());
        QTest::qWait(100);
        QCOMPARE(f.dig.calls().size(), 0);
        QCOMPARE(f.detected.size(), 0);
    }

    void laterLookupSupersedesEarlier()
    {
        DigFixture f;
        f.dig.addRule({"one.example"}, {"10 aspmx.l.google.com.\n", {}, 0, 400});
        f.dig.addRule({"two.example"}, {"10 mx01.mail.icloud.com.\n", {}, 0, 100});
        f.service.detectByMxLookup(QStringLiteral("a@one.example"));
        QTest::qWait(150); // the first dig is running
        f.service.detectByMxLookup(QStringLiteral("b@two.example"));
        QVERIFY(f.waitForAnswer());
        QTest::qWait(600); // the first dig would have answered by now
        QCOMPARE(f.failed.size(), 0);
        QCOMPARE(f.detected.size(), 1);
        QCOMPARE(f.detected.first().at(0).toString(), QStringLiteral("b@two.example"));
        QCOMPARE(f.detected.first().at(1).value<EmailProviderInfo>().provider,
                 EmailProvider::Apple);
    }

    void hangingDigIsKilledAtTheLimit()
    {
        DigFixture f;
        f.dig.setDefaultReply({{}, {}, 0, 0, true});
        f.service.detectByMxLookup(QStringLiteral("a@slow.example"));
        // The event loop keeps running while dig hangs.
        int ticks = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
        ticker.start(100);
        QVERIFY(f.dig.waitForCalls(1));
        QTRY_COMPARE_WITH_TIMEOUT(f.failed.size(), 1, EmailProviderService::lookupTimeoutMs + 3000);
        QVERIFY(ticks > 10);
        QCOMPARE(f.detected.size(), 0);
        QVERIFY(!f.service.isLookupRunning());
    }

    void missingDigFails()
    {
        TestKit::TempHome home;
        TestKit::ScopedEnv path("PATH", QFile::encodeName(home.filePath("empty-bin")));
        QDir().mkpath(home.filePath("empty-bin"));
        EmailProviderService service;
        service.setResolver(EmailProviderService::Resolver::DigOnly);
        QSignalSpy failed(&service, &EmailProviderService::detectionFailed);
        service.detectByMxLookup(QStringLiteral("a@example.org"));
        QTRY_COMPARE(failed.size(), 1);
        QVERIFY(!service.isLookupRunning());
    }

    void destroyedWhileDigRuns()
    {
        DigFixture f;
        f.dig.setDefaultReply({{}, {}, 0, 0, true});
        auto *service = new EmailProviderService;
        service->setResolver(EmailProviderService::Resolver::DigOnly);
        service->detectByMxLookup(QStringLiteral("a@slow.example"));
        QVERIFY(f.dig.waitForCalls(1));
        delete service; // kills dig; nothing may arrive afterwards
        QTest::qWait(50);
    }

    void resolverFromEnvironment()
    {
        {
            TestKit::ScopedEnv env("TSV_MX_RESOLVER", QByteArray("dig"));
            EmailProviderService service;
            QCOMPARE(service.resolver(), EmailProviderService::Resolver::DigOnly);
        }
        TestKit::ScopedEnv env("TSV_MX_RESOLVER", std::nullopt);
        EmailProviderService service;
        QCOMPARE(service.resolver(), EmailProviderService::Resolver::SystemThenDig);
    }
};

TSV_TEST_GUILESS_MAIN(TestEmailProviderService)
#include "tst_emailproviderservice.moc"
