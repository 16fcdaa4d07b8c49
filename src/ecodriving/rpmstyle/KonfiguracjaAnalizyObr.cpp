/*
 * Loads, saves and applies the settings that decide a ride's style, and carries them to and from
 * the dialog's edits. The fixed-size record is the single store: names and thresholds are written
 * into its bytes and read back from there by the classification, the dialog and the file.
 * NazwyDomyslne has to be filled before UstawDomyslne or Wczytaj, which copy the default names
 * from it.
 */
#include "ecodriving/rpmstyle/KonfiguracjaAnalizyObr.h"

#include "core/Cp1250.h"
#include "core/Logi.h"
#include "core/Numbers.h"
#include "platform/ProgramFolder.h"
#include "reporting/output/RecordFiles.h"

#include <QDir>

using namespace KonfiguracjaAnalizyObr;

// The class must be 1..4: the names start at 4, 25, 46 and 67, and a class 5 would land on 88, the
// second threshold.
QString TRekKonfR3::Nazwa(int klasa) const
{
    return velmo::fromCp1250(krotkiTekst(OffsetNazwy(klasa), kNazwa));
}

void TRekKonfR3::UstawNazwe(int klasa, const QString &nazwa)
{
    ustawKrotkiTekst(OffsetNazwy(klasa), kNazwa, velmo::toCp1250(nazwa));
}

QString KonfiguracjaStyluObr::Sciezka()
{
    return QDir(velmo::programFolder()).filePath(QString::fromLatin1(kPlik));
}

void KonfiguracjaStyluObr::UstawDomyslne()
{
    Rekord = TRekKonfR3();
    Rekord.UstawProg1(35);
    Rekord.UstawProg2(15);
    Rekord.UstawProgNiski(35);
    for (int k = 1; k <= 4; ++k)
        Rekord.UstawNazwe(k, NazwyDomyslne[std::size_t(k - 1)]);
}

void KonfiguracjaStyluObr::Wczytaj()
{
    UstawDomyslne();
    QByteArray bajty;
    if (!velmo::readRecordFile(Sciezka(), TRekKonfR3::kRozmiar, bajty) || !Rekord.ustawBajty(bajty))
        UstawDomyslne();
}

bool KonfiguracjaStyluObr::Zapisz(QString *blad) const
{
    QString why;
    if (velmo::writeRecordFile(Sciezka(), Rekord.bajty(), &why))
        return true;
    TraceBledow(QStringLiteral("%1: %2").arg(Sciezka(), why));
    if (blad)
        *blad = why;
    return false;
}

// The high share decides first, so a large low share counts only below the second threshold. With
// 35, 15 and 35, a high share of 20 gives class 2 whatever the low share; at a high share of 10, a
// low share of 34 gives class 4 and 35 gives class 3.
TKlasa KonfiguracjaStyluObr::Klasyfikuj(double niski, double wysoki) const
{
    int klasa = 3;
    if (wysoki >= Rekord.Prog1())
        klasa = 1;
    else if (wysoki >= Rekord.Prog2())
        klasa = 2;
    else if (niski < Rekord.ProgNiski())
        klasa = 4;
    return {Rekord.Nazwa(klasa), klasa};
}

void KonfiguracjaStyluObr::Pokaz(velmo::OptionForm &f) const
{
    f.teksty.insert(QString::fromLatin1(kEdycjaProg1), QString::number(Rekord.Prog1()));
    f.teksty.insert(QString::fromLatin1(kEdycjaProg2), QString::number(Rekord.Prog2()));
    f.teksty.insert(QString::fromLatin1(kEdycjaProgNiski), QString::number(Rekord.ProgNiski()));
    for (int k = 1; k <= 4; ++k)
        f.teksty.insert(QString::fromLatin1(kEdycjeNazw[std::size_t(k - 1)]), Rekord.Nazwa(k));
}

void KonfiguracjaStyluObr::Pobierz(const velmo::OptionForm &f)
{
    for (int k = 1; k <= 4; ++k)
        Rekord.UstawNazwe(k, f.tekst(QString::fromLatin1(kEdycjeNazw[std::size_t(k - 1)])));
    // The fallbacks differ from the defaults: an unreadable first threshold becomes 33, not 35.
    Rekord.UstawProg1(velmo::strToIntDef(f.tekst(QString::fromLatin1(kEdycjaProg1)), kZastepczyProg1));
    Rekord.UstawProg2(velmo::strToIntDef(f.tekst(QString::fromLatin1(kEdycjaProg2)), kZastepczyProg2));
    Rekord.UstawProgNiski(
            velmo::strToIntDef(f.tekst(QString::fromLatin1(kEdycjaProgNiski)), kZastepczyProgNiski));
}
