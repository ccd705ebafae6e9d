#pragma once

#include <QSslCertificate>
#include <QSslKey>

namespace TestKit::LocalTls {

struct Identity
{
    QSslCertificate certificate;
    QSslKey key;
};

// A self-signed P-256 certificate for 127.0.0.1, made on first use and kept for the process.
// Making it adds it to the CA certificates of QSslConfiguration::defaultConfiguration(), so
// requests made afterwards in this process trust the test servers that use it, and nothing else.
Identity identity();

} // namespace TestKit::LocalTls
