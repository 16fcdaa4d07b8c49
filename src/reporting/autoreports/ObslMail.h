#pragma once

// The e-mail of an unattended run: the message record, the runner's three steps (prepare it from
// the run's inputs and files, add the vehicle's own address, send it) and the short-lived sender
// TOObslMail, which composes the message (MimeMessage) and hands it to the SMTP transport.
//
// The recipients are kept whole: every address of the definition that is one plain address is
// sent, however long their joined text; a text that is no plain address is traced and left out,
// so that nothing from the definition folder or the server reaches an SMTP command or a header
// unchecked.
#include "core/Konfiguracja.h"
#include "platform/SmtpTransport.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class Toglowny;

// One message of a run.
struct TRekMail
{
    QString Adresaci;       // plain addresses joined with ";", no blanks
    QString Temat;          // at most 120 characters
    QByteArray Tresc;       // the body: ISO-8859-2 bytes, lines broken by LF CR
    QStringList Zalaczniki; // full paths of the files to attach, in the order they were made
};

// What WyslijWiadomosc did.
enum class TWynikWysylki {
    NicDoWyslania, // the run made no file: nothing prepared, nothing sent, nothing traced
    Wyslano,
    Blad, // the sending failed; its error is in both trace files
};

// Sends one composed message; empty on success, otherwise the error as a text.
using TTransportMaila = std::function<QString(const velmo::SmtpSendRequest &)>;

namespace ObslMail {

constexpr int kDlugoscTematu = 120;
constexpr qint64 kMaksRozmiarZalacznika = 10000000; // a file of exactly this size is attached

// Fills the message from the run's inputs (NazwaWiadomosci, Adresy, TrescNaKoncu) and the run's
// files. With no file nothing is done. Files above the size limit are left out and named in the
// body; the message still goes when all of them were left out.
void PrzygotujWiadomosc(TRekMail &mail, const Toglowny &g, const QStringList &pliki);
// Adds the address that the server keeps for the vehicle (by its serial number from the name
// cache) unless the recipients hold it already (whole addresses, any letter case). A failed
// request adds nothing.
void DodajAdresPojazdu(TRekMail &mail, std::int32_t idPojazdu);
// The second half of DodajAdresPojazdu, once the address is known.
void DodajAdresDoAdresatow(TRekMail &mail, const QString &adres);
// With no file of the run nothing is done (NicDoWyslania). Otherwise the message is sent with
// the settings, the outcome traced, and both the run's files list and the record's attachments
// emptied (the files stay). An empty transport is the SMTP transport.
TWynikWysylki WyslijWiadomosc(TRekMail &mail, QStringList &pliki, const TConfigCfg &cfg,
                              const TTransportMaila &transport = {});
// The recipients as a list (the record's text split at ";").
QStringList ListaAdresatow(const TRekMail &mail);

} // namespace ObslMail

// The sender of one message, created for one sending.
class TOObslMail : public QObject
{
public:
    explicit TOObslMail(const TConfigCfg &cfg, TTransportMaila transport = {},
                        QObject *parent = nullptr);

    // Sends the message: empty on success, the error's message otherwise (traced to
    // TraceMail.txt either way).
    QString Wyslij(const TRekMail &mail);

private:
    TConfigCfg m_cfg;
    TTransportMaila m_transport;
};
