/*
 * Keeps one small text file per row, mode and calendar month, so that a later run can compare a
 * row's score with the month before. Writing and reading share no state but the file path, built
 * from a month key, the mode and a cleaned row name, so a change to any of these cuts off the
 * files already stored. Writing takes whole months only, while reading steps back one month from
 * whatever valid start date it gets.
 */
#include "ecodriving/eco/PamiecOcenEco.h"

#include "core/Cp1250.h"
#include "core/Logi.h"
#include "core/Numbers.h"
#include "core/RoboczePliki.h"
#include "core/RoboczeTeksty.h"
#include "platform/ZapisPliku.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <cmath>
#include <functional>

namespace velmo::eco {

namespace {

std::function<bool()> &pamiecAwariaZapisu()
{
    // Made on first use and shared by the setter and the writer; it stays empty until a function
    // is set.
    static std::function<bool()> f;
    return f;
}

QString pamiecKluczDaty(QDate d)
{
    return QStringLiteral("%1_%2")
            .arg(d.year(), 4, 10, QChar(u'0'))
            .arg(d.month(), 2, 10, QChar(u'0'));
}

} // namespace

void ustawAwarieZapisuPamieci(std::function<bool()> awaria)
{
    pamiecAwariaZapisu() = std::move(awaria);
}

QString KatalogPamieciOcen()
{
    return Robocze::KatalogProgramu() + QStringLiteral("PamiecOcenEco/");
}

QString KluczMiesiaca(QDate od, QDate do_)
{
    if (!od.isValid() || !do_.isValid() || od.day() != 1)
        return QString();
    // The first of the next month less a day copes with month lengths and leap years: 2024-02-01
    // goes to 2024-03-01, then 2024-02-29.
    const QDate koniec = od.addMonths(1).addDays(-1);
    return koniec == do_ ? pamiecKluczDaty(koniec) : QString();
}

QString KluczWiersza(const QString &nazwa)
{
    // One way only: names that reduce to the same key share a file.
    const QString bez = fromCp1250(Robocze::BezPolskichLiter(toCp1250(nazwa)));
    return Robocze::TylkoZnakiNazwyPliku(bez, false, false);
}

QString PlikPamieciOcen(const QString &kluczMiesiaca, bool kierowcy, const QString &nazwa)
{
    return KatalogPamieciOcen() + kluczMiesiaca + (kierowcy ? u"_K_" : u"_P_") + KluczWiersza(nazwa)
           + QStringLiteral(".txt");
}

WynikZapisuPamieci ZapiszPamiecOceny(QDate od, QDate do_, bool kierowcy, const QString &nazwa,
                                     const TOcenaPamieci &ocena)
{
    const QString klucz = KluczMiesiaca(od, do_);
    if (klucz.isEmpty())
        return WynikZapisuPamieci::Pominiety;
    QByteArray tekst;
    // The total is kept in whole thousandths: 7.256 becomes 7256, and -1 for an unclassified row
    // becomes -1000, read back as -1.
    tekst += QByteArray::number(
            qint64(std::nearbyint(static_cast<long double>(ocena.Ocena) * 1000)));
    tekst += "\r\n";
    for (int p : ocena.Punkty) {
        tekst += QByteArray::number(p);
        tekst += "\r\n";
    }
    const QString path = PlikPamieciOcen(klucz, kierowcy, nazwa);
    QDir().mkpath(KatalogPamieciOcen());
    // the whole file goes to a temporary one that replaces the month's file only when complete:
    // a failed write never damages what an earlier computation stored
    QSaveFile f(path);
    bool ok = f.open(QIODevice::WriteOnly) && f.write(tekst) == tekst.size();
    // Calling an empty std::function throws, so it is tested first.
    if (ok && pamiecAwariaZapisu() && pamiecAwariaZapisu()()) {
        f.cancelWriting();
        ok = false;
    }
    if (ok)
        ok = velmo::zatwierdzPlik(f);
    if (!ok) {
        f.cancelWriting();
        TraceBledow(QStringLiteral("PamiecOcenEco: nie zapisano ") + path + QStringLiteral(": ")
                    + f.errorString());
        return WynikZapisuPamieci::Blad;
    }
    return WynikZapisuPamieci::Zapisany;
}

TOcenaPamieci WczytajPoprzedniaOcene(QDate od, bool kierowcy, const QString &nazwa)
{
    TOcenaPamieci o;
    o.Ocena = kBrakPoprzedniej;
    if (!od.isValid())
        return o;
    // addMonths keeps to the shorter month: 2024-03-31 gives 2024-02-29, hence key 2024_02.
    QFile f(PlikPamieciOcen(pamiecKluczDaty(od.addMonths(-1)), kierowcy, nazwa));
    if (!f.open(QIODevice::ReadOnly))
        return o;
    const QList<QByteArray> linie = f.readAll().split('\n');
    auto linia = [&](int i) {
        return i < linie.size() ? linie[i].trimmed() : QByteArray();
    };
    // A file that opens but has no readable total gives 0, which stays distinct from
    // kBrakPoprzedniej.
    o.Ocena = parseInt32(linia(0)).value_or(0) / 1000.0;
    for (int i = 0; i < 10; ++i)
        o.Punkty[size_t(i)] = parseInt32(linia(i + 1)).value_or(-1);
    return o;
}

} // namespace velmo::eco
