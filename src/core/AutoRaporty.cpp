#include "core/AutoRaporty.h"

#include "core/Cp1250.h"
#include "core/Konfiguracja.h"
#include "core/Numbers.h"
#include "core/ObslXML.h"
#include "core/Oglowny.h"
#include "core/TextLines.h"
#include "platform/ProgramFolder.h"

#include <QFile>

namespace {

constexpr int kPojemnosc = 40;          // template name, address, login, password, opis.txt values
constexpr int kPojemnoscTekstuL = 62;   // the credential text behind "L:"
constexpr double kNajstarszyOdDni = 70; // an older period start is moved to two days ago

// The lines of a text file; nothing when it cannot be opened or read.
std::optional<QList<QByteArray>> wczytajLinie(const QString &path, QString *error = nullptr)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = f.errorString();
        return std::nullopt;
    }
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        if (error)
            *error = f.errorString();
        return std::nullopt;
    }
    return velmo::splitLines(bytes);
}

QStringList naTeksty(const QList<QByteArray> &lines)
{
    QStringList out;
    out.reserve(lines.size());
    for (const QByteArray &l : lines)
        out.append(velmo::fromCp1250(l));
    return out;
}

QString tekst(const QByteArray &bytes, int capacity)
{
    return velmo::fromCp1250(bytes.left(capacity));
}

// One run of digits of at most `maxDigits`, moving the position behind it.
bool liczba(QByteArrayView text, qsizetype &pos, int maxDigits, int &out)
{
    const qsizetype start = pos;
    while (pos < text.size() && pos - start < maxDigits && text[pos] >= '0' && text[pos] <= '9')
        ++pos;
    if (pos == start)
        return false;
    out = velmo::strToIntDef(text.sliced(start, pos - start), -1);
    return out >= 0;
}

bool znak(QByteArrayView text, qsizetype &pos, char c)
{
    if (pos < text.size() && text[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

} // namespace

namespace velmo {

std::optional<TDateTime> czytajDateCzasPlatformy(QByteArrayView text)
{
    text = text.trimmed();
    DateTimeParts p;
    p.hour = p.minute = p.second = p.msec = 0;
    qsizetype pos = 0;
    if (!liczba(text, pos, 4, p.year) || !znak(text, pos, '-') || !liczba(text, pos, 2, p.month)
        || !znak(text, pos, '-') || !liczba(text, pos, 2, p.day))
        return std::nullopt;
    if (pos < text.size()) {
        if (!znak(text, pos, ' '))
            return std::nullopt;
        while (znak(text, pos, ' ')) {
        }
        if (!liczba(text, pos, 2, p.hour) || !znak(text, pos, ':')
            || !liczba(text, pos, 2, p.minute))
            return std::nullopt;
        if (znak(text, pos, ':') && !liczba(text, pos, 2, p.second))
            return std::nullopt;
        if (pos != text.size())
            return std::nullopt;
    }
    TDateTime value = 0;
    if (!tryEncodeDateTime(p, value))
        return std::nullopt;
    return value;
}

QString bladDatyCzasu(QByteArrayView text)
{
    return QStringLiteral("'%1' is not a valid date and time").arg(fromCp1250(text.toByteArray()));
}

bool jednaNazwaKatalogu(const QString &nazwa)
{
    if (nazwa.isEmpty() || nazwa == QLatin1String(".") || nazwa == QLatin1String(".."))
        return false;
    for (const QChar c : nazwa) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':')
            || c.unicode() < 32)
            return false;
    }
    return true;
}

} // namespace velmo

std::optional<QString> Toglowny::CzytajAutoRP(TDateTime teraz)
{
    const QString path = velmo::programPath(QStringLiteral("AutoRP.cfg"));
    if (!QFile::exists(path))
        return QStringLiteral("Brak AutoRP.cfg - exit");
    const QString excpt = QStringLiteral("Excpt AutoRP.cfg - exit ");
    QString error;
    const auto lines = wczytajLinie(path, &error);
    if (!lines)
        return excpt + error;
    // a line the file does not have reads as empty, as reading past the end of a text file does
    const auto line = [&lines](int i) {
        return i < lines->size() ? lines->at(i) : QByteArray();
    };

    NazwaSzablonuAuto = tekst(line(0), kPojemnosc);
    AdresSerweraAuto = tekst(line(1), kPojemnosc);
    TekstLogowaniaAuto.clear();
    LoginAuto.clear();
    HasloAuto.clear();
    const QByteArray line3 = line(2);
    if (line3.startsWith("L:")) {
        TekstLogowaniaAuto
                = CzytajSekret(line3.mid(2), QStringLiteral("AutoRP.cfg: L:"), kPojemnoscTekstuL);
    } else {
        LoginAuto = tekst(line3, kPojemnosc);
        HasloAuto = CzytajSekret(line(3), QStringLiteral("AutoRP.cfg: haslo"), kPojemnosc);
    }

    const auto od = velmo::czytajDateCzasPlatformy(line(4));
    if (!od)
        return excpt + velmo::bladDatyCzasu(line(4));
    const auto do_ = velmo::czytajDateCzasPlatformy(line(5));
    if (!do_)
        return excpt + velmo::bladDatyCzasu(line(5));
    OdAuto = teraz - *od > kNajstarszyOdDni ? teraz - 2 : *od;
    DoAuto = (*do_ < OdAuto || *do_ > teraz) ? teraz : *do_;

    ListaAuto.clear();
    ListaKAuto.clear();
    for (int i = 6; i < lines->size(); ++i) {
        const QByteArray &l = lines->at(i);
        if (l.isEmpty())
            continue;
        if (l.startsWith('K'))
            ListaKAuto.append(velmo::fromCp1250(l.mid(1)));
        else
            ListaAuto.append(velmo::fromCp1250(l));
    }
    return std::nullopt;
}

std::optional<QString> Toglowny::CzytajKatalogAutoRaportu()
{
    const QString &katalog = ConfigCfg.KatalogAutoRaportow;
    if (katalog.isEmpty())
        return QStringLiteral("Brak KatalogAutoRaportow - exit");
    if (NazwaSzablonuAuto == QStringLiteral("Przeliczenie")) {
        // the server only recomputes data: no report, no folder
        TypRaportu = QStringLiteral("Przeliczenie");
        return std::nullopt;
    }
    // the name comes from the starter's file and picks a folder under the report folder, and the
    // run's done and last-run files under it: it must be one folder name, never a path that
    // leads elsewhere
    if (!velmo::jednaNazwaKatalogu(NazwaSzablonuAuto))
        return QStringLiteral("Niepoprawna nazwa autoraportu: ") + NazwaSzablonuAuto
               + QStringLiteral(" - exit");
    // the folder setting ends with its separator; the name follows it directly
    const QString folder = katalog + NazwaSzablonuAuto + QLatin1Char('/');
    const auto brak = [](const QString &p) -> QString {
        return QStringLiteral("Brak: ") + p + QStringLiteral(" - exit");
    };
    const auto problem = [](const QString &p) -> QString {
        return QStringLiteral("Problem: ") + p + QStringLiteral(" - exit");
    };

    const QString opis = folder + QStringLiteral("opis.txt");
    if (!QFile::exists(opis))
        return brak(opis);
    TypRaportu.clear();
    Dokumenty.clear();
    NazwaWiadomosci.clear();
    const auto opisLines = wczytajLinie(opis);
    if (!opisLines)
        return problem(opis);
    for (const QByteArray &l : *opisLines) {
        const QString value = tekst(ObslXML::TekstWCudzyslowie(l), kPojemnosc);
        if (velmo::lineHasKey(l, "TypRaportu"))
            TypRaportu = value;
        else if (velmo::lineHasKey(l, "Dokumenty"))
            Dokumenty = value;
        else if (velmo::lineHasKey(l, "NazwaWiadomosci"))
            NazwaWiadomosci = value;
    }
    if (!Dokumenty.contains(QStringLiteral("PDF")) && !Dokumenty.contains(QStringLiteral("CSV")))
        return QStringLiteral("Brak typow dokumentow- exit");

    Adresy.clear();
    TrescNaKoncu.clear();
    const QString adresy = folder + QStringLiteral("adresy.txt");
    if (!QFile::exists(adresy))
        return brak(adresy);
    const QString tresc = folder + QStringLiteral("TrescNaKoncu.txt");
    if (QFile::exists(tresc)) {
        // a closing text that is there but cannot be read would silently go missing from the mail
        const auto trescLines = wczytajLinie(tresc);
        if (!trescLines)
            return problem(tresc);
        TrescNaKoncu = naTeksty(*trescLines);
    }
    const auto adresyLines = wczytajLinie(adresy);
    if (!adresyLines)
        return problem(adresy);
    Adresy = naTeksty(*adresyLines);
    if (Adresy.isEmpty())
        return QStringLiteral("Brak adresow - exit");
    return std::nullopt;
}
