/*
 * Turns a run's report files into one e-mail and sends it. The message record is first filled from
 * the run's definition, may then gain the vehicle's own address, and is finally given to a
 * short-lived sender that reads the attachments, composes the message and passes it to the
 * transport. Preparing empties the recipient list, so an added address has to come after it. An
 * empty file list stops both preparing and sending, and sending empties that list whatever the
 * outcome.
 */
#include "reporting/autoreports/ObslMail.h"

#include "core/Cp1250.h"
#include "core/Logi.h"
#include "core/Oglowny.h"
#include "core/RoboczePliki.h"
#include "core/RoboczeTeksty.h"
#include "events/CacheDanychB.h"
#include "reporting/autoreports/MimeMessage.h"
#include "server/DostepXML.h"

#include <QFile>
#include <QFileInfo>
#include <QUuid>

namespace {

// The break between body lines: LF, then CR.
const QString kMailPodzialLinii = QStringLiteral("\n\r");

// The pieces of one line of the address list: a line may hold several addresses apart by ";" or
// ","; those inside quotes or angle brackets do not part ("Kowalski, Jan" <jan@x.pl>).
QStringList mailCzesciLinii(const QString &line)
{
    QStringList parts;
    QString part;
    bool quoted = false;
    bool angle = false;
    for (QChar c : line) {
        // A quote inside angle brackets and a bracket inside quotes are plain text. Both flags
        // start anew with the line, so an unclosed quote holds together the rest of that line
        // only.
        if (c == QLatin1Char('"') && !angle)
            quoted = !quoted;
        else if (c == QLatin1Char('<') && !quoted)
            angle = true;
        else if (c == QLatin1Char('>') && !quoted)
            angle = false;
        if ((c == QLatin1Char(';') || c == QLatin1Char(',')) && !quoted && !angle) {
            parts.append(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.append(part);
    return parts;
}

bool mailMaAdres(const TRekMail &mail, const QString &adres)
{
    for (const QString &a : ObslMail::ListaAdresatow(mail))
        if (a.compare(adres, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The separator goes in only between entries, and ListaAdresatow splits at the same character, so
// the address passed in must already be a checked plain one.
void mailDopiszAdres(TRekMail &mail, const QString &adres)
{
    if (!mail.Adresaci.isEmpty())
        mail.Adresaci += QLatin1Char(';');
    mail.Adresaci += adres;
}

} // namespace

namespace ObslMail {

QStringList ListaAdresatow(const TRekMail &mail)
{
    return mail.Adresaci.split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

void PrzygotujWiadomosc(TRekMail &mail, const Toglowny &g, const QStringList &pliki)
{
    if (pliki.isEmpty())
        return;
    // Only the subject is cut to the limit; the body opens with the full text.
    mail.Temat = g.NazwaWiadomosci.left(kDlugoscTematu);
    QString tresc = g.NazwaWiadomosci;

    mail.Adresaci.clear();
    for (const QString &line : g.Adresy) {
        for (const QString &part : mailCzesciLinii(line)) {
            if (part.trimmed().isEmpty())
                continue;
            // A rejected piece costs only itself: it is traced without control characters, and the
            // rest of the line is still read.
            const std::optional<QString> adres = velmo::plainMailAddress(part);
            if (!adres) {
                TraceAutoRP(QStringLiteral("        WysMail bledny adres: ")
                            + velmo::withoutControlCharacters(part.trimmed()));
                continue;
            }
            TraceAutoRP(QStringLiteral("        WysMail: ") + *adres);
            mailDopiszAdres(mail, *adres);
        }
    }

    for (const QString &line : g.TrescNaKoncu)
        tresc += kMailPodzialLinii + line;

    mail.Zalaczniki.clear();
    for (const QString &plik : pliki) {
        if (Robocze::RozmiarPliku(plik) > kMaksRozmiarZalacznika)
            tresc += kMailPodzialLinii + QStringLiteral("Zbyt duża wielkość pliku: ") + plik;
        else
            mail.Zalaczniki.append(plik);
    }
    // Converted once, after the last append, so the notes about oversized files get the same
    // encoding as the rest of the body.
    mail.Tresc = Robocze::Cp1250NaIso8859_2(velmo::toCp1250(tresc));
}

void DodajAdresPojazdu(TRekMail &mail, std::int32_t idPojazdu)
{
    // Zero stands for both a missing cache and an unknown vehicle; in either case no address is
    // requested.
    const std::int32_t sn = OCacheDanychB ? OCacheDanychB->SNPojazdu(idPojazdu) : 0;
    if (sn == 0 || !ODostepXML)
        return;
    DodajAdresDoAdresatow(mail, ODostepXML->PobierzAdresEmailPojazdu(sn));
}

void DodajAdresDoAdresatow(TRekMail &mail, const QString &adres)
{
    if (adres.trimmed().isEmpty())
        return;
    const std::optional<QString> plain = velmo::plainMailAddress(adres);
    if (!plain) {
        TraceAutoRP(QStringLiteral("        WysMail do kier bledny adres: ")
                    + velmo::withoutControlCharacters(adres.trimmed()));
        return;
    }
    if (mailMaAdres(mail, *plain))
        return;
    TraceAutoRP(QStringLiteral("        WysMail do kier: ") + *plain);
    mailDopiszAdres(mail, *plain);
}

TWynikWysylki WyslijWiadomosc(TRekMail &mail, QStringList &pliki, const TConfigCfg &cfg,
                              const TTransportMaila &transport)
{
    if (pliki.isEmpty())
        return TWynikWysylki::NicDoWyslania;
    QString blad;
    {
        TOObslMail obsl(cfg, transport);
        blad = obsl.Wyslij(mail);
    }
    if (!blad.isEmpty())
        TraceAutoRP(QStringLiteral("     Error SendMail: ") + blad);
    else
        TraceAutoRP(QStringLiteral("     OK"));
    // Emptied after a failure too, so a second call with the same list returns NicDoWyslania
    // instead of sending again.
    pliki.clear();
    mail.Zalaczniki.clear();
    return blad.isEmpty() ? TWynikWysylki::Wyslano : TWynikWysylki::Blad;
}

} // namespace ObslMail

TOObslMail::TOObslMail(const TConfigCfg &cfg, TTransportMaila transport, QObject *parent)
    : QObject(parent)
    , m_cfg(cfg)
    , m_transport(transport ? std::move(transport) : TTransportMaila(&velmo::SmtpTransport::send))
{}

// The error text steers the whole method: once it is set, the later stages are skipped and the
// transport is not called.
QString TOObslMail::Wyslij(const TRekMail &mail)
{
    TraceMail(QStringLiteral("Mail> ") + velmo::withoutControlCharacters(mail.Adresaci)
              + QStringLiteral("; ") + velmo::withoutControlCharacters(mail.Temat));
    QString blad;
    const std::optional<QString> nadawca = velmo::plainMailAddress(m_cfg.SMTP_AdresSwoj);
    velmo::MimeMessage m;
    if (!nadawca) {
        blad = QStringLiteral("Bledny adres nadawcy (SMTP_AdresSwoj): ")
               + velmo::withoutControlCharacters(m_cfg.SMTP_AdresSwoj);
    } else {
        m.sender = *nadawca;
        // Addresses are checked again here because the record may come from any caller. Bad ones
        // are dropped, and it is an error only when none remains.
        for (const QString &a : ObslMail::ListaAdresatow(mail))
            if (const std::optional<QString> plain = velmo::plainMailAddress(a))
                m.recipients.append(*plain);
        if (m.recipients.isEmpty())
            blad = QStringLiteral("Brak poprawnych adresatow");
    }
    for (qsizetype i = 0; blad.isEmpty() && i < mail.Zalaczniki.size(); ++i) {
        const QString &plik = mail.Zalaczniki[i];
        QFile f(plik);
        velmo::MimeAttachment z;
        z.fileName = QFileInfo(plik).fileName();
        if (!f.open(QIODevice::ReadOnly)) {
            blad = QStringLiteral("Blad odczytu pliku: ") + plik + QStringLiteral(" (")
                   + f.errorString() + QLatin1Char(')');
            break;
        }
        z.data = f.readAll();
        // readAll has no error result of its own and may return partial data, so the file's state
        // is checked before the attachment is accepted.
        if (f.error() != QFileDevice::NoError) {
            blad = QStringLiteral("Blad odczytu pliku: ") + plik + QStringLiteral(" (")
                   + f.errorString() + QLatin1Char(')');
            break;
        }
        m.attachments.push_back(std::move(z));
    }
    if (blad.isEmpty()) {
        m.subject = mail.Temat;
        m.body = mail.Tresc;
        m.date = QDateTime::currentDateTime();
        m.messageId = QUuid::createUuid().toString(QUuid::Id128) + QLatin1Char('@')
                      + m.sender.mid(m.sender.indexOf(QLatin1Char('@')) + 1);

        velmo::SmtpSendRequest r;
        r.server = m_cfg.SMTP_Serwer;
        r.port = m_cfg.SMTP_Port;
        r.login = m_cfg.SMTP_Login;
        r.password = m_cfg.SMTP_Haslo;
        // Sender and recipients come from the composed message, so the SMTP envelope uses the same
        // checked addresses.
        r.sender = m.sender;
        r.recipients = m.recipients;
        r.message = velmo::composeMimeMessage(m);
        blad = m_transport(r);
    }
    if (blad.isEmpty()) {
        TraceMail(QStringLiteral(" ok"));
        return {};
    }
    // a server's answer may hold line breaks: one trace line each time
    blad = velmo::withoutControlCharacters(blad);
    TraceMail(QStringLiteral("Error:") + blad);
    return blad;
}
