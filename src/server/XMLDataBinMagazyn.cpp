// The remote file store of the account (the SynchroPLK_ commands) and the safe ways of writing
// what it sends into local files.
#include "server/XMLDataBin.h"

#include "core/Cp1250.h"
#include "core/ObslXML.h"
#include "core/RoboczeKompresja.h"
#include "core/RoboczePaczka.h"
#include "core/TextLines.h"
#include "platform/ZapisPliku.h"
#include "server/DostepXML.h"
#include "server/RozkazXML.h"

#include <QBuffer>
#include <QDir>
#include <QSaveFile>

namespace {

// Starts each store command with the session id and TYP, so the callers below append only their
// own fields. With no ODostepXML object the session id goes out empty instead of a null pointer
// being followed.
TRozkazXML rozkaz(QByteArrayView polecenie, const QByteArray &typ)
{
    TRozkazXML r(polecenie, ODostepXML ? ODostepXML->IdSesji() : QByteArray());
    r.dodaj("TYP", QByteArrayView(typ));
    return r;
}

QByteArray liniaBin(QByteArrayView dane)
{
    // the bytes as they are, 0 and 1 escaped; the server reads up to the last closing tag, so
    // the bytes may hold anything else
    return ObslXML::LiniaZnacznika(0, "BIN", Robocze::StrumienNaTekstBezZer(dane));
}

// The steps are chained with &&, so a failed open or a short write ends before the commit.
// QSaveFile then drops its temporary file when f is destroyed, and a file already at the path
// keeps its old content.
bool zapiszPlik(const QString &sciezka, const QByteArray &dane)
{
    QSaveFile f(sciezka);
    return f.open(QIODevice::WriteOnly) && f.write(dane) == dane.size() && velmo::zatwierdzPlik(f);
}

} // namespace

int TOXMLDataBin::SynchroWyslijPlik(const QByteArray &typ, const QByteArray &nazwa,
                                    std::int32_t nrGlobalny, QByteArrayView dane,
                                    QByteArray &nazwaZapisana)
{
    TRozkazXML r = rozkaz("SynchroPLK_SendFile", typ);
    // BIN is added with dodajLinie because liniaBin already returns the finished tag line with its
    // bytes escaped.
    r.dodaj("NAZWA", QByteArrayView(nazwa))
            .dodaj("NRGLOBAL", nrGlobalny)
            .dodajLinie(liniaBin(dane));
    const Wymiana w = wymien(r, true);
    // Cleared only after the exchange: nazwa has been used by then, so a caller may pass one
    // variable for both names. After a failure, or an answer without NAZWA, the result is empty
    // and not a name left from an earlier call.
    nazwaZapisana.clear();
    if (w.przebieg == Przebieg::OK)
        ObslXML::WartoscZnacznika(w.odpowiedz, "NAZWA", nazwaZapisana);
    return wynikMagazynu(w);
}

int TOXMLDataBin::SynchroDodajPlik(const QByteArray &typ, const QByteArray &nazwa,
                                   QByteArrayView dane, QByteArray &nazwaZapisana)
{
    TRozkazXML r = rozkaz("SynchroPLK_AddFile", typ);
    r.dodaj("NAZWA", QByteArrayView(nazwa)).dodajLinie(liniaBin(dane));
    const Wymiana w = wymien(r, true);
    // The same order as in SynchroWyslijPlik: first the exchange, then the clearing, then the name
    // the server answered with.
    nazwaZapisana.clear();
    if (w.przebieg == Przebieg::OK)
        ObslXML::WartoscZnacznika(w.odpowiedz, "NAZWA", nazwaZapisana);
    return wynikMagazynu(w);
}

QList<QByteArray> TOXMLDataBin::CzytajListePlikow(QByteArrayView odpowiedz)
{
    QList<QByteArray> lista;
    QByteArray nz;
    // The last NZ seen is carried forward to the FILE lines under it. Lines with NZ 12, FILE a,
    // FILE b, NZ 13, FILE c give "12;a", "12;b", "13;c"; a FILE before the first NZ gives an entry
    // that starts with ";". NZ is looked for first, so a line holding both tags only changes the
    // number.
    for (const QByteArray &linia : velmo::splitLines(odpowiedz.toByteArray())) {
        QByteArray v;
        if (ObslXML::WartoscZnacznika(linia, "NZ", v))
            nz = v;
        else if (ObslXML::WartoscZnacznika(linia, "FILE", v))
            lista.append(nz + ';' + v);
    }
    return lista;
}

int TOXMLDataBin::SynchroListaPlikow(const QByteArray &typ, const QByteArray &maska,
                                     QList<QByteArray> &lista)
{
    TRozkazXML r = rozkaz("SynchroPLK_ListFile", typ);
    r.dodaj("MASKA", QByteArrayView(maska));
    const Wymiana w = wymien(r, true);
    // The caller's list is replaced only by a good answer; after a failure it still holds its
    // earlier entries, so the result code has to be checked before the list is used.
    if (w.przebieg == Przebieg::OK)
        lista = CzytajListePlikow(w.odpowiedz);
    return wynikMagazynu(w);
}

int TOXMLDataBin::SynchroPobierzPlik(const QByteArray &typ, const QByteArray &nazwa,
                                     QByteArray &dane)
{
    TRozkazXML r = rozkaz("SynchroPLK_RecvFile", typ);
    r.dodaj("NAZWA", QByteArrayView(nazwa));
    // Not const, so that the body can be moved out without copying a large file. The move touches
    // only odpowiedz; przebieg and status stay in place for wynikMagazynu.
    Wymiana w = wymien(r, true);
    if (w.przebieg == Przebieg::OK)
        dane = std::move(w.odpowiedz);
    return wynikMagazynu(w);
}

int TOXMLDataBin::SynchroPobierzPliki(const QByteArray &typ, const QList<QByteArray> &nazwy,
                                      QByteArray &paczka)
{
    TRozkazXML r = rozkaz("SynchroPLK_RecvMultiFile", typ);
    // One NAZWA tag per file, in the order of the list; an empty list sends the command without
    // any.
    for (const QByteArray &n : nazwy)
        r.dodaj("NAZWA", QByteArrayView(n));
    Wymiana w = wymien(r, true);
    if (w.przebieg == Przebieg::OK)
        paczka = std::move(w.odpowiedz);
    return wynikMagazynu(w);
}

int TOXMLDataBin::SynchroUsunPlik(const QByteArray &typ, const QByteArray &nazwa)
{
    TRozkazXML r = rozkaz("SynchroPLK_DelFile", typ);
    r.dodaj("NAZWA", QByteArrayView(nazwa));
    return wynikMagazynu(wymien(r, true));
}

int TOXMLDataBin::SynchroZmienNazwe(const QByteArray &typ, const QByteArray &stara,
                                    const QByteArray &nowa)
{
    TRozkazXML r = rozkaz("SynchroPLK_RenameFile", typ);
    // NAZWA1 carries the present name and NAZWA2 the new one; swapping them would ask for the
    // opposite renaming.
    r.dodaj("NAZWA1", QByteArrayView(stara)).dodaj("NAZWA2", QByteArrayView(nowa));
    return wynikMagazynu(wymien(r, true));
}

int TOXMLDataBin::SynchroPobierzPlikDoPliku(const QByteArray &typ, const QByteArray &nazwa,
                                            const QString &sciezka, int proby)
{
    int wynik = WynikBin::Wyjatek;
    // At least one attempt is made, even for proby of 0 or less. With the default of 2, a first
    // result of 254 leads to a second request, while a status such as 404 ends the loop at once
    // and is returned.
    for (int i = 0; i < std::max(proby, 1); ++i) {
        QByteArray dane;
        wynik = SynchroPobierzPlik(typ, nazwa, dane);
        // A file that arrived but could not be written gives 253 straight away: another download
        // would not help a local disk error.
        if (wynik == WynikBin::OK)
            return zapiszPlik(sciezka, dane) ? WynikBin::OK : WynikBin::BladZapisu;
        // a server's answer is final; only a transfer that broke off is worth another try
        if (wynik != WynikBin::Wyjatek && wynik != WynikBin::Przerwane)
            break;
    }
    return wynik;
}

bool TOXMLDataBin::WpisyPaczkiPlikow(QByteArrayView paczka, std::vector<TWpisPaczki> &wpisy,
                                     QString *blad)
{
    // Entries are gathered in a local list and handed over only at the end, so a refused pack
    // leaves the caller's wpisy as it was. An empty pack is valid and gives an empty list.
    std::vector<TWpisPaczki> wynik;
    qsizetype pozycja = 0;
    while (pozycja < paczka.size()) {
        // the header's rules are the core's; a folder header, a size beyond the data, the end
        // marker and a name that could leave a folder make the whole pack refused
        TWpisPaczki w;
        std::int32_t rozmiar = 0;
        // The bytes left after this entry's header. It is negative when the header itself is cut
        // short, and that must be tested first, because CzytajNaglowekPaczki gets a bare pointer
        // with no length. With 100 bytes left, a declared size of 100 passes and 101 refuses the
        // pack.
        const qsizetype reszta = paczka.size() - pozycja - Robocze::kRozmiarNaglowkaPaczki;
        if (reszta < 0 || !Robocze::CzytajNaglowekPaczki(paczka.data() + pozycja, w.nazwa, rozmiar)
            || rozmiar < 0 || rozmiar > reszta || w.nazwa == Robocze::kKoniecPaczki
            || !velmo::isPlainFileName(w.nazwa)) {
            // The position in the message counts from 1: after two good entries the faulty one is
            // reported as 3.
            if (blad)
                *blad = QStringLiteral("Paczka plików z serwera jest uszkodzona lub zawiera "
                                       "niedozwoloną nazwę pliku (pozycja %1)")
                                .arg(wynik.size() + 1);
            return false;
        }
        pozycja += Robocze::kRozmiarNaglowkaPaczki;
        // The size was checked against reszta above, which sliced needs, since it does not clamp.
        // The result is a view, so the pack's bytes must outlive wpisy.
        w.dane = paczka.sliced(pozycja, rozmiar);
        pozycja += rozmiar;
        wynik.push_back(w);
    }
    wpisy = std::move(wynik);
    return true;
}

bool TOXMLDataBin::CzytajPaczkePlikow(QByteArrayView paczka, std::vector<TPlikPaczki> &pliki,
                                      QString *blad)
{
    // The checks are left to WpisyPaczkiPlikow; here the views become deep copies, so pliki stays
    // valid after the pack is freed.
    std::vector<TWpisPaczki> wpisy;
    if (!WpisyPaczkiPlikow(paczka, wpisy, blad))
        return false;
    std::vector<TPlikPaczki> wynik;
    wynik.reserve(wpisy.size());
    for (const TWpisPaczki &w : wpisy)
        wynik.push_back(TPlikPaczki{w.nazwa.toByteArray(), w.dane.toByteArray()});
    pliki = std::move(wynik);
    return true;
}

int TOXMLDataBin::SynchroPobierzPlikiDoKatalogu(const QByteArray &typ,
                                                const QList<QByteArray> &nazwy,
                                                const QString &katalog, QStringList *zapisane)
{
    QByteArray paczka;
    const int wynik = SynchroPobierzPliki(typ, nazwy, paczka);
    if (wynik != WynikBin::OK)
        return wynik;
    std::vector<TPlikPaczki> pliki;
    // The whole pack is checked before the folder is created or a file is opened. Moving this
    // check into the writing loop would leave files behind from a pack that is later refused.
    if (!CzytajPaczkePlikow(paczka, pliki))
        return WynikBin::BladZapisu;
    QString folder = QDir::fromNativeSeparators(katalog);
    // The names are appended directly to the folder, so it has to end with a slash.
    if (!folder.endsWith(QLatin1Char('/')))
        folder.append(QLatin1Char('/'));
    if (!QDir().mkpath(folder))
        return WynikBin::BladZapisu;
    for (const TPlikPaczki &p : pliki) {
        const QString sciezka = folder + velmo::fromCp1250(p.nazwa);
        // A write error stops the loop but does not undo the files already written. The caller can
        // find them in zapisane, which is appended to and not cleared here.
        if (!zapiszPlik(sciezka, p.dane))
            return WynikBin::BladZapisu;
        if (zapisane)
            zapisane->append(sciezka);
    }
    return WynikBin::OK;
}
