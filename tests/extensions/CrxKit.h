#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

// Builds the extension packages the tests download: stored ZIP archives with exactly the entries
// asked for (bad names and links included), and CRX3 files around them signed with real RSA and
// P-256 keys.
namespace CrxKit {

struct ZipEntry
{
    enum Kind { File, Folder, Link };
    QByteArray name;
    QByteArray data; // a link's target
    Kind kind = File;
};

QByteArray zip(const QList<ZipEntry> &entries);
// An archive holding a manifest of that version plus the extra files.
QByteArray extensionZip(const QByteArray &version, const QList<ZipEntry> &extra = {});

class SigningKey
{
public:
    static SigningKey rsa();  // 2048 bits
    static SigningKey p256(); // ECDSA on P-256

    bool isRsa() const { return m_rsa; }
    QByteArray publicKeyDer() const; // SubjectPublicKeyInfo
    QByteArray crxId() const;        // first 16 bytes of SHA-256 of publicKeyDer()
    QString extensionId() const;     // crxId() in the letters a to p
    QByteArray sign(const QByteArray &message) const;

private:
    std::shared_ptr<void> m_key; // an EVP_PKEY
    bool m_rsa = false;
};

struct Proof
{
    SigningKey key;      // whose public key the proof carries
    SigningKey signWith; // whose private key signs (the same key for an honest proof)
};

// "Cr24", version 3, the header length, a CrxFileHeader with the proofs and SignedData{crx_id},
// then the archive.
QByteArray crx3(const QByteArray &archive, const QList<Proof> &proofs, const QByteArray &crxId);
// The usual package: signed by `key`, for the extension of `key`.
QByteArray crx3(const QByteArray &archive, const SigningKey &key);
// A preamble with any version and header length, followed by `rest`.
QByteArray crxPreamble(quint32 version, quint32 headerLength, const QByteArray &rest);

} // namespace CrxKit
