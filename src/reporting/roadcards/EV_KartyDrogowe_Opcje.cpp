/*
 * Keeps the road-card options in two layers, a fixed-layout record and a form of named controls,
 * and moves them between files, templates and the computation. pokazRekord carries the record to
 * the form; ZapiszOpcje carries the form back into the record and writes three files, the same
 * three that WczytajOpcje reads. NazwaPola gives the field names shared by the form and the
 * templates, so loading, saving and templates walk the groups and pairs with the same keys.
 * UstawWpisyRQ has to run before WczytajOpcje or WczytajZSzablonu, because those two can check
 * only entries already in the list.
 */
#include "reporting/roadcards/EV_KartyDrogowe_Opcje.h"

#include "core/Cp1250.h"
#include "core/Numbers.h"
#include "core/TextLines.h"
#include "platform/ProgramFolder.h"
#include "reporting/output/PamiecZmiennych.h"
#include "shell/SzablonyOpcji.h"

#include <QFile>

#include <algorithm>

using Grupa = TRekOpcjeKartDrogowych::Grupa;

// Group 1, pair 2 has its name at 1 * 2 * 5 * 41 + 2 * 41 = 492 and its content 5 * 41 = 205 bytes
// further, at 697.
QString TRekOpcjeKartDrogowych::Nazwa(Grupa g, int i) const
{
    return velmo::fromCp1250(krotkiTekst(OffsetNazwy(g, i), kTekst));
}

QString TRekOpcjeKartDrogowych::Tresc(Grupa g, int i) const
{
    return velmo::fromCp1250(krotkiTekst(OffsetTresci(g, i), kTekst));
}

void TRekOpcjeKartDrogowych::UstawNazwe(Grupa g, int i, const QString &tekst)
{
    ustawKrotkiTekst(OffsetNazwy(g, i), kTekst, velmo::toCp1250(tekst));
}

void TRekOpcjeKartDrogowych::UstawTresc(Grupa g, int i, const QString &tekst)
{
    ustawKrotkiTekst(OffsetTresci(g, i), kTekst, velmo::toCp1250(tekst));
}

namespace EV_KartyDrogowe_Opcje {

void OpcjeDomyslne(TRekOpcjeKartDrogowych &r)
{
    // A fresh record drops whatever an earlier load left, since the loop below sets only pair 0 of
    // each group.
    r = TRekOpcjeKartDrogowych{};
    static const char *const pierwsze[TRekOpcjeKartDrogowych::kGrup][2] = {
            {"Stan karty", "Start"},
            {"Stan karty", "Koniec"},
            {"Status pojazdu", "Załadowany"},
            {"Status pojazdu", "Rozładowany"},
    };
    for (int g = 0; g < TRekOpcjeKartDrogowych::kGrup; ++g) {
        r.UstawNazwe(Grupa(g), 0, QString::fromUtf8(pierwsze[g][0]));
        r.UstawTresc(Grupa(g), 0, QString::fromUtf8(pierwsze[g][1]));
    }
    r.ustawLiczbe(TRekOpcjeKartDrogowych::kProg, 3);
}

QString NazwaPola(Grupa g, bool tresc, int i)
{
    static const char *const grupy[] = {"eJazdaP_", "eJazdaK_", "eZal_", "eRoz_"};
    // Group 2, content, i = 4 gives "eZal_T5". The names are keys in the form and in the
    // templates, so a changed prefix would no longer find texts stored under the old one.
    return QString::fromLatin1(grupy[g]) + (tresc ? u'T' : u'I') + QString::number(i + 1);
}

} // namespace EV_KartyDrogowe_Opcje

namespace velmo {

using namespace EV_KartyDrogowe_Opcje;

RoadCardOptions::RoadCardOptions()
{
    OpcjeDomyslne(Rekord);
    pokazRekord();
    // pokazRekord does not cover these two boxes, because they belong to the values file and not
    // to the record. The defaults match the fallbacks in WczytajOpcje.
    Formularz.przelaczniki.insert(QString::fromLatin1(kSortuj), true);
    Formularz.przelaczniki.insert(QString::fromLatin1(kRozwin), false);
}

void RoadCardOptions::UstawWpisyRQ(QStringList nazwy)
{
    std::sort(nazwy.begin(), nazwy.end(),
              [](const QString &a, const QString &b) { return a.compare(b) < 0; });
    // std::unique drops only equal neighbours, so the sort has to come first. Names that differ
    // only in case stay separate entries.
    nazwy.erase(std::unique(nazwy.begin(), nazwy.end()), nazwy.end());
    WpisyRQ = std::move(nazwy);
    // The checks run parallel to WpisyRQ by index, so a new list needs a new vector of the same
    // size.
    ZaznaczoneRQ.assign(std::size_t(WpisyRQ.size()), false);
}

void RoadCardOptions::pokazRekord()
{
    for (int g = 0; g < TRekOpcjeKartDrogowych::kGrup; ++g)
        for (int i = 0; i < TRekOpcjeKartDrogowych::kPar; ++i) {
            Formularz.teksty.insert(NazwaPola(Grupa(g), false, i), Rekord.Nazwa(Grupa(g), i));
            Formularz.teksty.insert(NazwaPola(Grupa(g), true, i), Rekord.Tresc(Grupa(g), i));
        }
    // The box shows the record's value; an edit of it reaches KoniecDoby() only through
    // ZapiszOpcje.
    Formularz.przelaczniki.insert(QString::fromLatin1(kKoniecDoby), KoniecDoby());
    Formularz.teksty.insert(QString::fromLatin1(kProg),
                            QString::number(Rekord.liczba(TRekOpcjeKartDrogowych::kProg)));
}

void RoadCardOptions::WczytajOpcje()
{
    Rekord = optionRecordOrDefaults<TRekOpcjeKartDrogowych>(kPlik, &OpcjeDomyslne);
    pokazRekord();

    // the file lists what is checked: nothing else stays checked
    std::fill(ZaznaczoneRQ.begin(), ZaznaczoneRQ.end(), false);
    QStringList linie;
    if (const QString plik = programPath(QString::fromLatin1(kPlikWyroznionych));
        QFile::exists(plik) && czytajLinieCp1250(plik, linie))
        for (const QString &l : linie)
            for (qsizetype i = 0; i < WpisyRQ.size(); ++i)
                if (WpisyRQ[i].compare(l, Qt::CaseInsensitive) == 0) {
                    ZaznaczoneRQ[std::size_t(i)] = true;
                    // One line of the file checks at most one entry, the first that matches.
                    break;
                }

    TOPamiecZmiennych wartosci;
    wartosci.Wczytaj(QString::fromLatin1(kPlikWartosci));
    Formularz.przelaczniki.insert(QString::fromLatin1(kSortuj),
                                  wartosci.PobierzLogiczna(QString::fromLatin1(kSortuj), true));
    Formularz.przelaczniki.insert(QString::fromLatin1(kRozwin),
                                  wartosci.PobierzLogiczna(QString::fromLatin1(kRozwin), false));
}

bool RoadCardOptions::ZapiszOpcje(QString *blad)
{
    // The record takes the form's values before a file is written, so Pary and KoniecDoby follow
    // the edited values even when writing the record file fails.
    for (int g = 0; g < TRekOpcjeKartDrogowych::kGrup; ++g)
        for (int i = 0; i < TRekOpcjeKartDrogowych::kPar; ++i) {
            Rekord.UstawNazwe(Grupa(g), i, Formularz.tekst(NazwaPola(Grupa(g), false, i)));
            Rekord.UstawTresc(Grupa(g), i, Formularz.tekst(NazwaPola(Grupa(g), true, i)));
        }
    Rekord.ustawPrzelacznik(TRekOpcjeKartDrogowych::kKoniecDoby,
                            Formularz.przelacznik(QString::fromLatin1(kKoniecDoby)));
    // A field that holds no whole number is stored as 0, while the form keeps the text as typed.
    Rekord.ustawLiczbe(TRekOpcjeKartDrogowych::kProg, ProgKm());

    QStringList bledy;
    if (!writeOptionRecord(kPlik, Rekord))
        bledy << QString::fromLatin1(kPlik);
    if (!zapiszLinieCp1250(programPath(QString::fromLatin1(kPlikWyroznionych)), WyroznioneNazwy()))
        bledy << QString::fromLatin1(kPlikWyroznionych);
    TOPamiecZmiennych wartosci;
    // The file is read before the two boxes are set, so that other values it holds are written
    // back with them.
    wartosci.Wczytaj(QString::fromLatin1(kPlikWartosci));
    wartosci.UstawLogiczna(QString::fromLatin1(kSortuj), SortujWgCzynnosci());
    wartosci.UstawLogiczna(QString::fromLatin1(kRozwin), DomyslnieRozwin());
    if (!wartosci.Zapisz())
        bledy << QString::fromLatin1(kPlikWartosci);
    // The text behind blad is changed only on failure; after a success it still holds what the
    // caller put there.
    if (!bledy.isEmpty() && blad)
        *blad = QStringLiteral("Nie można zapisać opcji: ") + bledy.join(QStringLiteral(", "));
    return bledy.isEmpty();
}

void RoadCardOptions::ZapiszDoSzablonu(OptionTemplates &szablony) const
{
    szablony.UstawLogiczna(QString::fromLatin1(kSortuj), SortujWgCzynnosci());
    szablony.UstawLogiczna(QString::fromLatin1(kRozwin), DomyslnieRozwin());
    for (qsizetype i = 0; i < WpisyRQ.size(); ++i)
        szablony.UstawLogiczna(WpisyRQ[i], ZaznaczoneRQ[std::size_t(i)]);
    for (int g = 0; g < TRekOpcjeKartDrogowych::kGrup; ++g)
        for (const bool tresc : {false, true})
            for (int i = 0; i < TRekOpcjeKartDrogowych::kPar; ++i) {
                // The field's own name serves as the template key, so WczytajZSzablonu finds the
                // text again by building the same name.
                const QString pole = NazwaPola(Grupa(g), tresc, i);
                szablony.UstawTekst(pole, Formularz.tekst(pole));
            }
    szablony.UstawTekst(QString::fromLatin1(kProg), Formularz.tekst(QString::fromLatin1(kProg)));
}

// Rekord stays as it was. The threshold, the highlighted names and the two boxes therefore follow
// the template at once, while the pairs given by Pary change only after ZapiszOpcje.
void RoadCardOptions::WczytajZSzablonu(const OptionTemplates &szablony)
{
    for (const char *k : {kSortuj, kRozwin})
        Formularz.przelaczniki.insert(QString::fromLatin1(k),
                                      szablony.PobierzLogiczna(QString::fromLatin1(k)));
    for (qsizetype i = 0; i < WpisyRQ.size(); ++i)
        ZaznaczoneRQ[std::size_t(i)] = szablony.PobierzLogiczna(WpisyRQ[i]);
    for (int g = 0; g < TRekOpcjeKartDrogowych::kGrup; ++g)
        for (const bool tresc : {false, true})
            for (int i = 0; i < TRekOpcjeKartDrogowych::kPar; ++i) {
                const QString pole = NazwaPola(Grupa(g), tresc, i);
                Formularz.teksty.insert(pole, szablony.PobierzTekst(pole));
            }
    Formularz.teksty.insert(QString::fromLatin1(kProg),
                            szablony.PobierzTekst(QString::fromLatin1(kProg)));
}

std::vector<TParaInformacji> RoadCardOptions::Pary(Grupa g) const
{
    std::vector<TParaInformacji> pary;
    // Empty pairs are included, so an index in the result equals the pair's index in the record.
    for (int i = 0; i < TRekOpcjeKartDrogowych::kPar; ++i)
        pary.push_back({Rekord.Nazwa(g, i), Rekord.Tresc(g, i)});
    return pary;
}

std::int32_t RoadCardOptions::ProgKm() const
{
    return strToIntDef(Formularz.tekst(QString::fromLatin1(kProg)), 0);
}

QStringList RoadCardOptions::WyroznioneNazwy() const
{
    // The names come in the order of WpisyRQ, and ZapiszOpcje writes this same list to the file of
    // highlighted names.
    QStringList out;
    for (qsizetype i = 0; i < WpisyRQ.size(); ++i)
        if (ZaznaczoneRQ[std::size_t(i)])
            out << WpisyRQ[i];
    return out;
}

} // namespace velmo
