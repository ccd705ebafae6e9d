#include "LocalTls.h"

#include <QSslConfiguration>
#include <QtGlobal>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>

namespace TestKit::LocalTls {

namespace {

QByteArray bioBytes(BIO *bio)
{
    char *data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    return QByteArray(data, int(size));
}

bool addExtension(X509 *certificate, int nid, const char *value)
{
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    X509_EXTENSION *extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    if (!extension)
        return false;
    const bool added = X509_add_ext(certificate, extension, -1) == 1;
    X509_EXTENSION_free(extension);
    return added;
}

Identity make()
{
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), X509_free);
    if (!key || !certificate)
        return Identity();
    X509 *x = certificate.get();
    X509_set_version(x, 2);
    unsigned char serial[8];
    RAND_bytes(serial, sizeof serial);
    serial[0] &= 0x7f;
    BIGNUM *number = BN_bin2bn(serial, sizeof serial, nullptr);
    BN_to_ASN1_INTEGER(number, X509_get_serialNumber(x));
    BN_free(number);
    X509_gmtime_adj(X509_getm_notBefore(x), -3600);
    X509_gmtime_adj(X509_getm_notAfter(x), 7 * 24 * 3600);
    X509_set_pubkey(x, key.get());
    X509_NAME *name = X509_get_subject_name(x);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char *>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(x, name);
    if (!addExtension(x, NID_basic_constraints, "critical,CA:TRUE") ||
        !addExtension(x, NID_subject_alt_name, "IP:127.0.0.1") ||
        !addExtension(x, NID_ext_key_usage, "serverAuth") ||
        X509_sign(x, key.get(), EVP_sha256()) == 0)
        return Identity();

    std::unique_ptr<BIO, decltype(&BIO_free)> certPem(BIO_new(BIO_s_mem()), BIO_free);
    std::unique_ptr<BIO, decltype(&BIO_free)> keyPem(BIO_new(BIO_s_mem()), BIO_free);
    if (PEM_write_bio_X509(certPem.get(), x) != 1 ||
        PEM_write_bio_PrivateKey(keyPem.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) !=
            1)
        return Identity();
    Identity identity;
    identity.certificate = QSslCertificate(bioBytes(certPem.get()), QSsl::Pem);
    identity.key = QSslKey(bioBytes(keyPem.get()), QSsl::Ec, QSsl::Pem);
    return identity;
}

} // namespace

Identity identity()
{
    static const Identity made = [] {
        const Identity identity = make();
        if (identity.certificate.isNull() || identity.key.isNull()) {
            qWarning("[FakeHttpServer] could not make a TLS certificate");
            return identity;
        }
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        config.addCaCertificate(identity.certificate);
        QSslConfiguration::setDefaultConfiguration(config);
        return identity;
    }();
    return made;
}

} // namespace TestKit::LocalTls
