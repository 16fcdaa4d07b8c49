/*
 * Lists the documents that terminals sent, marks which of them were already read, and downloads a
 * chosen one to disk. WypelnijPojazdy builds two parallel lists, and Wybrany indexes both. Odswiez
 * turns that entry into a serial number, asks the server, parses the answer, applies the stored
 * read marks and sorts last, because the order depends on the marks. ZapiszJako and Otworz share
 * one path: fetch the bytes, write them, then record the mark. These three methods hold the same
 * busy flag, which keeps Dokumenty from being rebuilt while a request is waiting.
 */
#include "messaging/KomRQ1_Pliki.h"

#include "core/Cp1250.h"
#include "core/Logi.h"
#include "core/ObslXML.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeKomunikaty.h"
#include "core/RoboczePliki.h"
#include "core/TextLines.h"
#include "events/CacheDanychB.h"
#include "messaging/KomRQ1_Dokumenty.h"
#include "platform/UiServices.h"
#include "platform/ZapisPliku.h"
#include "server/DostepXML.h"
#include "server/XMLDataBin.h"
#include "server/ZrodloPojazdow.h"
#include "tables/OgolnaBazaXML.h"

#include <QFile>
#include <QHash>
#include <QSaveFile>

#include <algorithm>
#include <numeric>

namespace {

const QString kUwaga = QStringLiteral("Uwaga");

// Holds the busy flag for one scope, so each early return clears it too. Copying is deleted
// because the destructor of a copy would clear the flag while the operation still runs.
struct TZajetosc
{
    explicit TZajetosc(bool &flaga)
        : m_flaga(flaga)
    {
        m_flaga = true;
    }
    ~TZajetosc() { m_flaga = false; }
    TZajetosc(const TZajetosc &) = delete;
    TZajetosc &operator=(const TZajetosc &) = delete;
    bool &m_flaga;
};

QString nazwaZBazy(std::int32_t sn)
{
    // The cache answers when it exists; otherwise the vehicle source is asked, and an unknown
    // serial number 17 becomes "Brak:17".
    if (OCacheDanychB)
        return OCacheDanychB->NazwaPojazduZSN(sn);
    const auto v = velmo::zrodloPojazdow()->PojazdWgSN(sn);
    return v ? v->Nazwa : QStringLiteral("Brak:") + QString::number(sn);
}

// The key of a document and of its read mark: the serial number, the time in the file's form,
// the name.
QString kluczZnacznika(std::int32_t sn, TDateTime czas, const QString &plik)
{
    // The same text is the lookup key in memory and the line in the marks file, which
    // RozbierzDokument reads back. Times are therefore compared in their written form and not as
    // doubles.
    return QString::number(sn) + u';' + QString::fromLatin1(Robocze::DataCzasTekstXML(czas)) + u';'
           + plik;
}

} // namespace

TKomRQ1_Pliki::TKomRQ1_Pliki(TUslugi uslugi)
    : m_uslugi(std::move(uslugi))
{
    // Only the functions the caller left empty get a default, so single services can be replaced.
    if (!m_uslugi.listaDokumentow)
        m_uslugi.listaDokumentow = [](QByteArrayView sn, QList<QByteArray> &linie) {
            // Without a server access object the call returns a status, which Odswiez reports like
            // a failed request.
            return ODostepXML ? ODostepXML->ListaDokumentowQLDT(sn, 0, linie)
                              : StatusXML::NieWyslane;
        };
    if (!m_uslugi.pobierzPlik)
        m_uslugi.pobierzPlik = [](const QByteArray &plik, int lokalizacja, QByteArray &dane) {
            TOXMLDataBin bin;
            return bin.PobierzPlik(plik, lokalizacja, dane);
        };
    if (!m_uslugi.nazwaPojazdu)
        m_uslugi.nazwaPojazdu = nazwaZBazy;
    if (!m_uslugi.wybierzPlikZapisu)
        m_uslugi.wybierzPlikZapisu = [](const QString &) {
            return velmo::ui().chooseSaveFile(QStringLiteral("Zapisz jako"), QString(), QString());
        };
}

void TKomRQ1_Pliki::WypelnijPojazdy()
{
    std::vector<velmo::TDanePojazdu> pojazdy = velmo::zrodloPojazdow()->Pojazdy();
    std::vector<QByteArray> klucze;
    klucze.reserve(pojazdy.size());
    for (const velmo::TDanePojazdu &p : pojazdy)
        klucze.push_back(velmo::toCp1250(p.Nazwa));
    // Positions are sorted instead of vehicles, so each name is converted once and both lists are
    // filled in one order. Vehicles with equal names keep the order of the source.
    std::vector<size_t> kolejnosc(pojazdy.size());
    std::iota(kolejnosc.begin(), kolejnosc.end(), size_t(0));
    std::stable_sort(kolejnosc.begin(), kolejnosc.end(),
                     [&](size_t a, size_t b) { return klucze[a] < klucze[b]; });
    NazwyPojazdow = {QStringLiteral("Wszystkie")};
    SNPojazdow = {0};
    for (const size_t i : kolejnosc) {
        NazwyPojazdow.append(pojazdy[i].Nazwa);
        SNPojazdow.push_back(pojazdy[i].SN);
    }
}

int TKomRQ1_Pliki::IndeksPojazdu(std::int32_t sn) const
{
    if (sn <= 0)
        return 0;
    // The search starts after "Wszystkie"; the check for an empty list keeps the start from
    // passing the end. With SNPojazdow {0, 7, 12} the number 12 gives 2.
    const auto it
            = std::find(SNPojazdow.begin() + (SNPojazdow.empty() ? 0 : 1), SNPojazdow.end(), sn);
    return it == SNPojazdow.end() ? 0 : int(it - SNPojazdow.begin());
}

bool TKomRQ1_Pliki::RozbierzDokument(QByteArrayView wartosc, TRekDokumentRQ1 &out)
{
    KomRQ::TLiniaDokumentu d;
    if (!KomRQ::CzytajWartoscDokumentu(wartosc, KomRQ::TRodzajDokumentu::DOK, d))
        return false;
    // Nothing is written to out until the value has parsed. Documents and marks both pass through
    // here, so a long name is cut the same way on both sides and still matches.
    out.SN = d.SN;
    out.Czas = d.Czas;
    out.Plik = velmo::cutToCp1250Bytes(d.Plik, TRekDokumentRQ1::kPojemnosc);
    out.Przeczytany = false;
    return true;
}

bool TKomRQ1_Pliki::Odswiez()
{
    // This must come before the clear: ZapiszJako and Otworz hold a reference into Dokumenty while
    // they wait.
    if (m_zajety)
        return false;
    const TZajetosc zajety(m_zajety);
    Dokumenty.clear();
    // Entry 0 or an index outside the list gives 0, which is sent as an empty text and asks for
    // all vehicles.
    const std::int32_t sn
            = Wybrany > 0 && size_t(Wybrany) < SNPojazdow.size() ? SNPojazdow[size_t(Wybrany)] : 0;
    const QByteArray snTekst = sn > 0 ? QByteArray::number(sn) : QByteArray();
    QList<QByteArray> linie;
    const int status = m_uslugi.listaDokumentow(snTekst, linie);
    if (status != StatusXML::OK) {
        Robocze::Komunikat(QStringLiteral("Wystąpił błąd: ") + QString::number(status), kUwaga);
        return false;
    }
    for (const QByteArray &linia : linie) {
        QByteArray wartosc;
        // Lines without a "DOK" element, such as "DOW" ones, are left out, and one bad line does
        // not stop the rest.
        if (!ObslXML::WartoscZnacznika(linia, "DOK", wartosc))
            continue;
        auto d = std::make_unique<TRekDokumentRQ1>();
        if (!RozbierzDokument(wartosc, *d))
            continue;
        d->NazwaPojazdu = velmo::cutToCp1250Bytes(m_uslugi.nazwaPojazdu(d->SN),
                                                  TRekDokumentRQ1::kPojemnosc);
        Dokumenty.push_back(std::move(d));
    }
    ZastosujPrzeczytane(sn);
    Sortuj(Dokumenty);
    return true;
}

void TKomRQ1_Pliki::ZastosujPrzeczytane(std::int32_t snPojazdu)
{
    QStringList linie;
    // A marks file that cannot be read leaves the documents unread and raises no message.
    if (Dokumenty.empty() || !velmo::czytajLinieCp1250(PlikPrzeczytanych(), linie))
        return;
    // the first document of each key: filled from the end, so an earlier one replaces a later
    QHash<QString, TRekDokumentRQ1 *> pierwszy;
    for (auto it = Dokumenty.rbegin(); it != Dokumenty.rend(); ++it)
        pierwszy.insert(kluczZnacznika((*it)->SN, (*it)->Czas, (*it)->Plik), it->get());
    for (const QString &linia : linie) {
        TRekDokumentRQ1 z;
        if (!RozbierzDokument(velmo::toCp1250(linia), z))
            continue;
        if (snPojazdu > 0 && z.SN != snPojazdu)
            continue;
        if (TRekDokumentRQ1 *d = pierwszy.value(kluczZnacznika(z.SN, z.Czas, z.Plik)))
            d->Przeczytany = true;
    }
}

void TKomRQ1_Pliki::Sortuj(std::vector<std::unique_ptr<TRekDokumentRQ1>> &lista)
{
    // An unread document of vehicle "B" comes before a read one of "A"; the time decides only
    // within the same state and name, with the later one first.
    std::stable_sort(lista.begin(), lista.end(), [](const auto &a, const auto &b) {
        if (a->Przeczytany != b->Przeczytany)
            return !a->Przeczytany;
        const QByteArray na = velmo::toCp1250(a->NazwaPojazdu);
        const QByteArray nb = velmo::toCp1250(b->NazwaPojazdu);
        if (na != nb)
            return na < nb;
        return a->Czas > b->Czas;
    });
}

QString TKomRQ1_Pliki::PlikPrzeczytanych() const
{
    return velmo::katalogTabel(m_uslugi.folderTabel) + QStringLiteral("QLDTDokumentyRead.txt");
}

bool TKomRQ1_Pliki::ZapiszPrzeczytany(const TRekDokumentRQ1 &d) const
{
    const QString plik = PlikPrzeczytanych();
    QString linia = kluczZnacznika(d.SN, d.Czas, d.Plik);
    // a file whose last line has no line end gets one first, so the mark is a line of its own
    QFile f(plik);
    // A missing or empty file is skipped, as it has no last byte to look at. The file is closed
    // again before the append opens it by name.
    if (f.size() > 0 && f.open(QIODevice::ReadOnly)) {
        f.seek(f.size() - 1);
        char ostatni = 0;
        if (f.getChar(&ostatni) && ostatni != '\n' && ostatni != '\r')
            linia.prepend(QStringLiteral("\r\n"));
        f.close();
    }
    if (velmo::DopiszDoPliku(linia, plik))
        return true;
    TraceBledow(QStringLiteral("Nie zapisano znacznika przeczytania: ") + linia);
    return false;
}

QString TKomRQ1_Pliki::NazwaDoZapisu(const QString &plik)
{
    // Moves past the last separator, so "C:\temp\x.jpg" gives "x.jpg". A server name therefore
    // cannot bring a folder into the dialog's preset.
    qsizetype poczatek = 0;
    for (qsizetype i = 0; i < plik.size(); ++i)
        if (plik[i] == u'/' || plik[i] == u'\\' || plik[i] == u':')
            poczatek = i + 1;
    const QString nazwa = plik.mid(poczatek);
    if (!velmo::isPlainFileName(velmo::toCp1250(nazwa)))
        return {};
    return nazwa;
}

bool TKomRQ1_Pliki::CzyObraz(const QString &plik)
{
    // Just the last three characters count: "a.jpg" passes, "a.jpeg" ends in "PEG" and does not.
    return plik.right(3).toUpper() == QLatin1String("JPG");
}

bool TKomRQ1_Pliki::pobierz(const TRekDokumentRQ1 &d, QByteArray &dane)
{
    // The server addresses a file as the serial number, a backslash and the name in the code page,
    // for example "17\foto.jpg".
    const QByteArray nazwa = QByteArray::number(d.SN) + '\\' + velmo::toCp1250(d.Plik);
    Robocze::KursorCzekaj();
    const int wynik = m_uslugi.pobierzPlik(nazwa, kLokalizacja, dane);
    Robocze::KursorDomyslny();
    if (wynik == StatusXML::OK)
        return true;
    Robocze::Komunikat(QStringLiteral("Błąd transmisji pliku: ") + QString::number(wynik), kUwaga);
    return false;
}

bool TKomRQ1_Pliki::zapiszPlik(const QString &sciezka, const QByteArray &dane)
{
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failed or short
    // write leaves an existing file as it was.
    QSaveFile f(sciezka);
    if (f.open(QIODevice::WriteOnly) && f.write(dane) == dane.size() && velmo::zatwierdzPlik(f))
        return true;
    Robocze::Komunikat(QStringLiteral("Błąd zapisu pliku. Upewnij się, że plik o podanej nazwie "
                                      "nie jest używany przez inną aplikację"),
                       kUwaga);
    return false;
}

void TKomRQ1_Pliki::oznaczPrzeczytany(TRekDokumentRQ1 &d)
{
    // Stops a second save or opening from adding the same mark line again.
    if (d.Przeczytany)
        return;
    ZapiszPrzeczytany(d);
    // Set whatever ZapiszPrzeczytany returned. If the line was not stored, the mark lasts until
    // Odswiez rebuilds the list from the file.
    d.Przeczytany = true;
    if (Odrysuj)
        Odrysuj();
}

bool TKomRQ1_Pliki::ZapiszJako(int i)
{
    if (m_zajety || i < 0 || size_t(i) >= Dokumenty.size())
        return false;
    // Taken before the dialog opens, since d has to stay valid through both the dialog and the
    // request.
    const TZajetosc zajety(m_zajety);
    TRekDokumentRQ1 &d = *Dokumenty[size_t(i)];
    const QString sciezka = m_uslugi.wybierzPlikZapisu(NazwaDoZapisu(d.Plik));
    if (sciezka.isEmpty())
        return false;
    QByteArray dane;
    if (!pobierz(d, dane) || !zapiszPlik(sciezka, dane))
        return false;
    oznaczPrzeczytany(d);
    return true;
}

bool TKomRQ1_Pliki::Otworz(int i)
{
    // The index is checked before CzyObraz, which needs an existing element.
    if (m_zajety || i < 0 || size_t(i) >= Dokumenty.size() || !CzyObraz(Dokumenty[size_t(i)]->Plik))
        return false;
    const TZajetosc zajety(m_zajety);
    TRekDokumentRQ1 &d = *Dokumenty[size_t(i)];
    QByteArray dane;
    if (!pobierz(d, dane))
        return false;
    const QString folder = m_uslugi.folderProgramu.isEmpty() ? Robocze::KatalogProgramu()
                                                             : m_uslugi.folderProgramu;
    // The name is fixed, so each opened picture replaces the one before it.
    const QString sciezka
            = (folder.endsWith(u'/') ? folder : folder + u'/') + QStringLiteral("temp.jpg");
    if (!zapiszPlik(sciezka, dane))
        return false;
    Robocze::OtworzPlik(sciezka);
    oznaczPrzeczytany(d);
    return true;
}
