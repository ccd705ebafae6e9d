#include "CrxKit.h"

#include <QCryptographicHash>

#include <openssl/evp.h>
#include <openssl/x509.h>

namespace CrxKit {

namespace {

void putU16(QByteArray *out, quint32 value)
{
    out->append(char(value & 0xff));
    out->append(char((value >> 8) & 0xff));
}

void putU32(QByteArray *out, quint32 value)
{
    putU16(out, value & 0xffff);
    putU16(out, value >> 16);
}

quint32 crc32(const QByteArray &data)
{
    quint32 crc = 0xffffffffu;
    for (const char c : data) {
        crc ^= uchar(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void putVarint(QByteArray *out, quint64 value)
{
    while (value >= 0x80) {
        out->append(char((value & 0x7f) | 0x80));
        value >>= 7;
    }
    out->append(char(value));
}

void putBytesField(QByteArray *out, quint64 field, const QByteArray &bytes)
{
    putVarint(out, (field << 3) | 2);
    putVarint(out, quint64(bytes.size()));
    out->append(bytes);
}

EVP_PKEY *pkey(const std::shared_ptr<void> &key)
{
    return static_cast<EVP_PKEY *>(key.get());
}

} // namespace

QByteArray zip(const QList<ZipEntry> &entries)
{
    QByteArray out;
    QByteArray central;
    for (const ZipEntry &entry : entries) {
        const quint32 offset = quint32(out.size());
        const quint32 crc = crc32(entry.data);
        const quint32 mode = entry.kind == ZipEntry::Folder ? 040755
                             : entry.kind == ZipEntry::Link ? 0120777
                                                            : 0100644;
        QByteArray common;
        putU16(&common, 20);     // version needed
        putU16(&common, 0x0800); // names in UTF-8
        putU16(&common, 0);      // stored
        putU16(&common, 0);      // time
        putU16(&common, 0x21);   // date: 1980-01-01
        putU32(&common, crc);
        putU32(&common, quint32(entry.data.size()));
        putU32(&common, quint32(entry.data.size()));
        putU16(&common, quint32(entry.name.size()));
        putU16(&common, 0); // extra length

        putU32(&out, 0x04034b50);
        out.append(common);
        out.append(entry.name);
        out.append(entry.data);

        putU32(&central, 0x02014b50);
        putU16(&central, (3 << 8) | 20); // made by Unix, so the mode below counts
        central.append(common);
        putU16(&central, 0); // comment length
        putU16(&central, 0); // disk
        putU16(&central, 0); // internal attributes
        putU32(&central, mode << 16);
        putU32(&central, offset);
        central.append(entry.name);
    }
    const quint32 centralOffset = quint32(out.size());
    out.append(central);
    putU32(&out, 0x06054b50);
    putU16(&out, 0);
    putU16(&out, 0);
    putU16(&out, quint32(entries.size()));
    putU16(&out, quint32(entries.size()));
    putU32(&out, quint32(central.size()));
    putU32(&out, centralOffset);
    putU16(&out, 0);
    return out;
}

QByteArray extensionZip(const QByteArray &version, const QList<ZipEntry> &extra)
{
    QList<ZipEntry> entries{
        {"manifest.json",
         R"({"manifest_version": 3, "name": "Test Extension", "version": ")" + version + R"("})",
         ZipEntry::File}};
    entries += extra;
    return zip(entries);
}

SigningKey SigningKey::rsa()
{
    SigningKey key;
    key.m_key.reset(EVP_RSA_gen(2048), [](void *k) { EVP_PKEY_free(static_cast<EVP_PKEY *>(k)); });
    key.m_rsa = true;
    return key;
}

SigningKey SigningKey::p256()
{
    SigningKey key;
    key.m_key.reset(EVP_EC_gen("P-256"),
                    [](void *k) { EVP_PKEY_free(static_cast<EVP_PKEY *>(k)); });
    return key;
}

QByteArray SigningKey::publicKeyDer() const
{
    unsigned char *der = nullptr;
    const int length = i2d_PUBKEY(pkey(m_key), &der);
    if (length <= 0)
        return QByteArray();
    const QByteArray bytes(reinterpret_cast<const char *>(der), length);
    OPENSSL_free(der);
    return bytes;
}

QByteArray SigningKey::crxId() const
{
    return QCryptographicHash::hash(publicKeyDer(), QCryptographicHash::Sha256).left(16);
}

QString SigningKey::extensionId() const
{
    QString id;
    for (const char c : crxId()) {
        id += QLatin1Char(char('a' + (uchar(c) >> 4)));
        id += QLatin1Char(char('a' + (uchar(c) & 0x0f)));
    }
    return id;
}

QByteArray SigningKey::sign(const QByteArray &message) const
{
    EVP_MD_CTX *ctx = EVP_MD_CTX_new();
    size_t length = 0;
    QByteArray signature;
    if (EVP_DigestSignInit(ctx, nullptr, EVP_sha256(), nullptr, pkey(m_key)) == 1 &&
        EVP_DigestSign(ctx, nullptr, &length,
                       reinterpret_cast<const unsigned char *>(message.constData()),
                       size_t(message.size())) == 1) {
        signature.resize(qsizetype(length));
        if (EVP_DigestSign(ctx, reinterpret_cast<unsigned char *>(signature.data()), &length,
                           reinterpret_cast<const unsigned char *>(message.constData()),
                           size_t(message.size())) == 1)
            signature.resize(qsizetype(length));
        else
            signature.clear();
    }
    EVP_MD_CTX_free(ctx);
    return signature;
}

QByteArray crx3(const QByteArray &archive, const QList<Proof> &proofs, const QByteArray &crxId)
{
    QByteArray signedData;
    putBytesField(&signedData, 1, crxId);

    QByteArray message("CRX3 SignedData", 15);
    message.append('\0');
    putU32(&message, quint32(signedData.size()));
    message.append(signedData);
    message.append(archive);

    QByteArray header;
    for (const Proof &proof : proofs) {
        QByteArray asymmetric;
        putBytesField(&asymmetric, 1, proof.key.publicKeyDer());
        putBytesField(&asymmetric, 2, proof.signWith.sign(message));
        putBytesField(&header, proof.key.isRsa() ? 2 : 3, asymmetric);
    }
    putBytesField(&header, 10000, signedData);
    return crxPreamble(3, quint32(header.size()), header + archive);
}

QByteArray crx3(const QByteArray &archive, const SigningKey &key)
{
    return crx3(archive, {Proof{key, key}}, key.crxId());
}

QByteArray crxPreamble(quint32 version, quint32 headerLength, const QByteArray &rest)
{
    QByteArray out("Cr24");
    putU32(&out, version);
    putU32(&out, headerLength);
    return out + rest;
}

} // namespace CrxKit
