/*
 * Holds the data behind the conversation panel: messages, vehicle tabs and the timer that polls
 * the server. KrokZegara counts down and calls Odpytaj, which limits the two stamps, requests the
 * messages and passes the answer to Scal; PoScaleniu then refreshes the documents and notifies the
 * window through callbacks. The stamps StempelCW and StempelCO carry the newest time seen from one
 * poll to the next. Zakladki owns the tabs and Wybrana points into it, so removing a tab has to
 * reset that pointer first.
 */
#include "messaging/KomRQ2_Panel.h"

#include "core/Cp1250.h"
#include "core/ObslXML.h"
#include "core/Oglowny.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeTeksty.h"
#include "core/TextLines.h"
#include "events/CacheDanychB.h"
#include "messaging/KomRQ1_Dokumenty.h"
#include "messaging/KomRQ_Formy.h"
#include "server/DostepXML.h"
#include "server/StanyPojazdow.h"
#include "server/TransmisjaDev.h"
#include "server/XMLDataBin.h"
#include "tables/TekstRekordu.h"

#include <algorithm>

namespace KomRQ2 {

std::vector<TBlokRQK> CzytajOdpowiedz(const QByteArray &odpowiedz)
{
    std::vector<TBlokRQK> out;
    const QList<QByteArray> lines = velmo::splitLines(odpowiedz);
    int first = -1, closing = -1;
    QByteArray tag, value;
    for (int start = 0; velmo::nextBlockRange(lines, "RQK", start, first, closing);
         start = closing + 1) {
        TBlokRQK b;
        // the block's own lines, between its opening and its closing line
        for (int i = first + 1; i < closing; ++i) {
            // A line that does not parse is skipped and its field keeps the default; Scal later
            // drops blocks that lack a needed field. If a tag repeats within a block, the last one
            // wins.
            if (!ObslXML::RozbierzLinie(lines[i], tag, value))
                continue;
            if (tag == "SN")
                b.SN = velmo::liczbaPola(value);
            else if (tag == "CZ")
                b.CZ = Robocze::TekstXMLNaDataCzas(value);
            else if (tag == "CM")
                b.CM = Robocze::TekstXMLNaDataCzas(value);
            else if (tag == "ID")
                b.ID = velmo::liczbaPola(value);
            else if (tag == "WS")
                b.WS = velmo::liczbaPola(value);
            else if (tag == "TR")
                b.TR = velmo::fromCp1250(ObslXML::DekodujKonceLinii(value));
        }
        out.push_back(std::move(b));
    }
    return out;
}

TDateTime KontaktPojazdu(const TStanPojazdu &stan)
{
    return stan.Stan.CzasOdbioru();
}

bool TerminalPolaczony(const TStanPojazdu &stan)
{
    // One bit decides: a value of 6 counts as connected, 5 does not.
    return (stan.Stan.Stan3() & 0x02) != 0;
}

} // namespace KomRQ2

// Tabela takes the folder from uslugi before m_uslugi moves it away. Members are initialised in
// the order of their declaration, so Tabela must stay declared ahead of m_uslugi.
TKomRQ2_PanelDane::TKomRQ2_PanelDane(TUslugi uslugi, QObject *parent)
    : QObject(parent)
    , Tabela(nullptr, uslugi.folder)
    , m_uslugi(std::move(uslugi))
{
    // Functions given by the caller are kept and empty ones get a default. The sound, the button
    // signal and the activity check get none, so PoScaleniu tests them before each call.
    if (!m_uslugi.odbierz)
        m_uslugi.odbierz = [](TDateTime cw, TDateTime co, QByteArray &text) {
            return ODostepXML ? ODostepXML->OdbierzKomunikatyRQ1(cw, co, text)
                              : StatusXML::NieWyslane;
        };
    if (!m_uslugi.teraz)
        m_uslugi.teraz = [] {
            return velmo::now();
        };
    if (!m_uslugi.nazwaPojazdu)
        m_uslugi.nazwaPojazdu = [](std::int32_t sn) {
            return OCacheDanychB ? OCacheDanychB->NazwaPojazduZSN(sn) : QString::number(sn);
        };
    if (!m_uslugi.idPojazdu)
        m_uslugi.idPojazdu = [](std::int32_t sn) {
            return OCacheDanychB ? OCacheDanychB->IdPojazduZSN(sn) : 0;
        };
    if (!m_uslugi.stanPojazdu)
        m_uslugi.stanPojazdu = [](std::int32_t id) -> const TStanPojazdu * {
            return OTransmisjaDev && id > 0 ? OTransmisjaDev->StanPojazdu(id) : nullptr;
        };
    if (!m_uslugi.formatowany)
        m_uslugi.formatowany = [](std::int32_t sn) {
            return KomRQ::FormatSformatowany(sn, OCacheDanychB);
        };
    if (!m_uslugi.listaDokumentow)
        m_uslugi.listaDokumentow = [](std::int32_t sn, TDateTime od, QList<QByteArray> &lista) {
            return ODostepXML ? ODostepXML->ListaDokumentowQLDT(QByteArray::number(sn), od, lista)
                              : StatusXML::NieWyslane;
        };
    if (!m_uslugi.pobierzPlik)
        m_uslugi.pobierzPlik = [](const QByteArray &plik, int lokalizacja, QByteArray &dane) {
            TOXMLDataBin bin;
            return bin.PobierzPlik(plik, lokalizacja, dane);
        };
    if (!m_uslugi.dopisz)
        m_uslugi.dopisz = [this](const TRekBXML_KomRQ1 &r) {
            return Tabela.DopiszRekord(r);
        };
    if (!m_uslugi.zapisz)
        m_uslugi.zapisz = [this] {
            return Tabela.Zapisz();
        };
    if (!m_uslugi.migajProgramem)
        m_uslugi.migajProgramem = [] {
            if (oglowny)
                oglowny->LicznikMigania = 1;
        };

    // The panel starts with one tab without a vehicle, which WybierzPojazd can later fill. Wybrana
    // is taken before the move and stays valid, because the tab lives on the heap and does not
    // move when Zakladki grows.
    auto wolna = std::make_unique<TRekObslugaPojazdu>();
    wolna->Nazwa = QStringLiteral("Dodaj pojazd");
    Wybrana = wolna.get();
    Zakladki.push_back(std::move(wolna));

    // The file name has to be set before reading, and the stamps can be taken only from records
    // already read.
    Tabela.UstawPlik(QStringLiteral("KomRQ1.xml"));
    if (m_uslugi.wczytaj)
        Tabela.Wczytaj();
    UstawStempleZTabeli();
}

TKomRQ2_PanelDane::~TKomRQ2_PanelDane() = default;

void TKomRQ2_PanelDane::UstawStempleZTabeli()
{
    for (const auto &r : Tabela.Rekordy) {
        // Records with ID 0 or less raise one stamp and the others raise the second, the same
        // split as in Scal. With CM 10 and 8 for ID 0 and CM 12 for ID 5, the stamps become at
        // least 10 and 12.
        TDateTime &stempel = r->ID <= 0 ? StempelCW : StempelCO;
        stempel = std::max(stempel, r->CM);
    }
}

// --- the poll ------------------------------------------------------------------------------------

void TKomRQ2_PanelDane::OgraniczStemple()
{
    // Scal only raises stamps, so one far in the future would stay there; here it is pulled back
    // to the upper limit. A stamp of 0 moves up to the lower limit, which bounds how far back a
    // poll asks.
    const TDateTime teraz = Teraz();
    for (TDateTime *s : {&StempelCW, &StempelCO})
        *s = std::clamp(*s, teraz - kDniWstecz, teraz + kDniNaprzod);
}

TKomRQ2_PanelDane::TWynikOdpytania TKomRQ2_PanelDane::Odpytaj()
{
    TWynikOdpytania wynik;
    OgraniczStemple();
    QByteArray text;
    wynik.status = m_uslugi.odbierz(StempelCW, StempelCO, text);
    // On a failed request nothing is merged and the stamps are not advanced, so the next poll asks
    // again for what was missed.
    if (wynik.status != StatusXML::OK)
        return wynik;
    Scal(text, wynik);
    PoScaleniu(wynik);
    return wynik;
}

void TKomRQ2_PanelDane::Scal(const QByteArray &odpowiedz, TWynikOdpytania &wynik)
{
    // 0 stands for no selection or a tab without a vehicle. It cannot match a block, since blocks
    // with SN of 0 or less are skipped.
    const std::int32_t wybraneSN = Wybrana ? Wybrana->SN : 0;
    bool zapiszCala = false;
    for (KomRQ2::TBlokRQK &b : KomRQ2::CzytajOdpowiedz(odpowiedz)) {
        // an empty CZ or CM reads as -1: no more a time than a missing one
        if (b.SN <= 0 || b.TR.isEmpty() || b.CZ <= 0 || b.CM <= 0)
            continue;
        ++wynik.uzyte;
        TDateTime &stempel = b.ID <= 0 ? StempelCW : StempelCO;
        // Taking the maximum makes the order of blocks in the answer irrelevant.
        stempel = std::max(stempel, b.CM);
        // A message is recognised by its serial number and CZ. A known one gets a new CM, ID and
        // WS but keeps its text, and it causes neither a sound nor an unread mark.
        if (TRekBXML_KomRQ1 *k = Tabela.ZnajdzKomunikat(b.SN, b.CZ)) {
            k->CM = b.CM;
            k->ID = b.ID;
            k->WS = b.WS;
            wynik.zmienione = true;
            if (b.SN == wybraneSN)
                wynik.rozmowa = true;
            continue;
        }
        auto r = std::make_unique<TRekBXML_KomRQ1>();
        r->DT = b.CZ;
        r->CM = b.CM;
        r->SN = b.SN;
        r->ID = b.ID;
        r->TR = std::move(b.TR);
        r->WS = b.WS;
        TRekObslugaPojazdu *z = ZakladkaSN(b.SN);
        if (!z && PokazPojazdZNowa) {
            auto nowa = std::make_unique<TRekObslugaPojazdu>();
            UstawPojazd(*nowa, b.SN);
            // Must follow UstawPojazd, which resets the unread mark to 0.
            nowa->Nieprzeczytane = 1;
            Zakladki.push_back(std::move(nowa));
        } else if (z && z != Wybrana) {
            z->Nieprzeczytane = 1;
        }
        // The table takes over the record and r is empty from here on, so the returned pointer is
        // used.
        TRekBXML_KomRQ1 *dodany = Tabela.Dodaj(std::move(r));
        // a record the file did not take is kept by the whole save below
        if (!m_uslugi.dopisz(*dodany))
            zapiszCala = true;
        wynik.nowe = true;
        if (b.SN == wybraneSN)
            wynik.rozmowa = true;
    }
    // An updated record cannot be appended, so the whole table is written, once for the entire
    // answer and not per block.
    if (wynik.zmienione || zapiszCala)
        m_uslugi.zapisz();
}

void TKomRQ2_PanelDane::PoScaleniu(TWynikOdpytania &wynik)
{
    // Done first, because changed documents also require the conversation to be redrawn; one
    // OdswiezRozmowe at the end then covers both messages and documents.
    if (OdswiezDokumenty()) {
        wynik.dokumenty = true;
        wynik.rozmowa = true;
    }
    if (wynik.nowe) {
        rysujPasek(false);
        if (m_uslugi.odtworzDzwiek)
            m_uslugi.odtworzDzwiek(QStringLiteral("message.wav"));
        if (Nieaktywny && m_uslugi.uwagaPrzycisku)
            m_uslugi.uwagaPrzycisku(true);
        if (m_uslugi.aplikacjaAktywna && !m_uslugi.aplikacjaAktywna())
            m_uslugi.migajProgramem();
    }
    if (wynik.rozmowa && OdswiezRozmowe)
        OdswiezRozmowe();
}

// --- documents -----------------------------------------------------------------------------------

bool TKomRQ2_PanelDane::OdswiezDokumenty()
{
    if (!Wybrana || Wybrana->SN == 0)
        return false;
    const std::int32_t sn = Wybrana->SN;
    std::vector<TRekBXML_KomRQ1 *> pojazdu;
    // The request starts from the vehicle's earliest message, less a margin of days. Without any
    // messages it starts from the current time less that margin.
    TDateTime najwczesniej = Teraz();
    for (const auto &r : Tabela.Rekordy) {
        // The old count is kept before the lists are cleared; the comparison at the end needs it.
        // A record going from 2 names to 3 reports a change.
        r->OstatniaLiczbaDokumentow = std::int32_t(r->Dokumenty.size());
        if (r->SN == sn) {
            pojazdu.push_back(r.get());
            najwczesniej = std::min(najwczesniej, r->DT);
        }
    }
    QList<QByteArray> lista;
    // The lists are cleared only after a good answer, so a failed request leaves the documents on
    // display.
    if (m_uslugi.listaDokumentow(sn, najwczesniej - kDniDokumentow, lista) != StatusXML::OK)
        return false;
    // Records of all vehicles are cleared but only those of the selected one are filled again, so
    // other conversations have no documents until their tab is selected and refreshed.
    for (const auto &r : Tabela.Rekordy)
        if (!r->Dokumenty.isEmpty())
            r->Dokumenty.clear();
    KomRQ::DopasujDokumenty(KomRQ::CzytajLinieDokumentow(lista), pojazdu);
    for (const TRekBXML_KomRQ1 *r : pojazdu)
        if (r->OstatniaLiczbaDokumentow != std::int32_t(r->Dokumenty.size()))
            return true;
    return false;
}

std::vector<TKomRQ2_PanelDane::TDokument>
TKomRQ2_PanelDane::DokumentyKomunikatu(const TRekBXML_KomRQ1 &k) const
{
    std::vector<TDokument> out;
    for (const QString &plik : k.Dokumenty) {
        TDokument d;
        d.Plik = plik;
        // The sign of ID tells the direction, which decides both how the shown name is cut and
        // which server location holds the file. PobierzDokument later relies on that location.
        if (k.ID <= 0) {
            KomRQ::TLiniaDokumentu l;
            l.SN = k.SN;
            l.Plik = plik;
            l.Rodzaj = KomRQ::TRodzajDokumentu::DOW;
            d.Nazwa = KomRQ::NazwaWyswietlana(l);
            d.Lokalizacja = 3;
        } else {
            d.Nazwa = KomRQ::NazwaWyswietlanaDOK(plik);
            d.Lokalizacja = 1;
        }
        out.push_back(std::move(d));
    }
    return out;
}

int TKomRQ2_PanelDane::PobierzDokument(std::int32_t sn, const TDokument &d, QByteArray &dane) const
{
    return m_uslugi.pobierzPlik(QByteArray::number(sn) + '\\' + velmo::toCp1250(d.Plik),
                                d.Lokalizacja, dane);
}

// --- the tabs ------------------------------------------------------------------------------------

int TKomRQ2_PanelDane::IndeksZakladki(const TRekObslugaPojazdu *z) const
{
    // Gives -1 for a null pointer or a tab already removed; the arrow methods then just redraw.
    for (size_t i = 0; i < Zakladki.size(); ++i)
        if (Zakladki[i].get() == z)
            return int(i);
    return -1;
}

TRekObslugaPojazdu *TKomRQ2_PanelDane::ZakladkaSN(std::int32_t sn) const
{
    for (const auto &z : Zakladki)
        if (z->SN == sn)
            return z.get();
    return nullptr;
}

bool TKomRQ2_PanelDane::CzyNieprzeczytane() const
{
    return std::any_of(Zakladki.begin(), Zakladki.end(),
                       [](const auto &z) { return z->Nieprzeczytane != 0; });
}

TKomRQ2_PanelDane::TTrafienie TKomRQ2_PanelDane::Trafienie(int x, int szerokoscPaska) const
{
    // A position outside the strip returns the untouched result. Inside it the ranges are tested
    // from left to right: add, left arrow, right arrow, then the tabs.
    TTrafienie t;
    if (x < 0 || x >= szerokoscPaska)
        return t;
    if (x < kPrzyciskDodaj) {
        t.cel = TCel::Dodaj;
    } else if (x < kPrzyciskDodaj + kStrzalka) {
        t.cel = TCel::Lewo;
    } else if (x < kPrzyciski) {
        t.cel = TCel::Prawo;
    } else {
        // The position is counted from the first visible tab. With PierwszaWidoczna 2, a click in
        // the second tab drawn gives index 3. Space to the right of the last tab works like the
        // add button.
        const int i = PierwszaWidoczna + (x - kPrzyciski) / kZakladka;
        if (i >= int(Zakladki.size())) {
            t.cel = TCel::Dodaj;
        } else {
            t.indeks = i;
            // The last kStrefaZamkniecia pixels of a tab close it, the rest selects it.
            t.cel = (x - kPrzyciski) % kZakladka >= kZakladka - kStrefaZamkniecia ? TCel::Zamknij
                                                                                  : TCel::Zakladka;
        }
    }
    return t;
}

void TKomRQ2_PanelDane::KliknietoPasek(int x, int szerokoscPaska)
{
    const TTrafienie t = Trafienie(x, szerokoscPaska);
    switch (t.cel) {
    case TCel::Brak:
        break;
    case TCel::Dodaj:
        if (WybierzPojazdy)
            WybierzPojazdy();
        break;
    case TCel::Lewo:
        StrzalkaLewo();
        break;
    case TCel::Prawo:
        StrzalkaPrawo(szerokoscPaska);
        break;
    case TCel::Zamknij:
        UsunZakladke(t.indeks);
        break;
    case TCel::Zakladka: {
        TRekObslugaPojazdu *z = Zakladki[size_t(t.indeks)].get();
        // A tab without a vehicle has no conversation to show, so a click on it opens the vehicle
        // choice.
        if (z->SN > 0)
            WybierzZakladke(z);
        else if (WybierzPojazdy)
            WybierzPojazdy();
        break;
    }
    }
}

void TKomRQ2_PanelDane::StrzalkaLewo()
{
    // The arrow moves the scroll position and the selection independently; at the first tab only
    // the redraw remains.
    if (PierwszaWidoczna > 0)
        --PierwszaWidoczna;
    const int i = IndeksZakladki(Wybrana);
    if (i > 0)
        WybierzZakladke(Zakladki[size_t(i - 1)].get());
    else
        rysujPasek(false);
}

void TKomRQ2_PanelDane::StrzalkaPrawo(int szerokoscPaska)
{
    // Counts the whole tabs that fit; a strip narrower than its buttons gives 0. With 3 fitting
    // and 6 tabs, scrolling stops at PierwszaWidoczna 2, because 3 + 2 is no longer below 5.
    const int mieszczace = kZakladka > 0 ? std::max(0, szerokoscPaska - kPrzyciski) / kZakladka : 0;
    if (mieszczace + PierwszaWidoczna < int(Zakladki.size()) - 1)
        ++PierwszaWidoczna;
    const int i = IndeksZakladki(Wybrana);
    if (i >= 0 && i < int(Zakladki.size()) - 1)
        WybierzZakladke(Zakladki[size_t(i + 1)].get());
    else
        rysujPasek(false);
}

bool TKomRQ2_PanelDane::UsunZakladke(int indeks)
{
    // The last tab cannot be removed, so there is always one left to select below.
    if (Zakladki.size() <= 1 || indeks < 0 || indeks >= int(Zakladki.size()))
        return false;
    // Cleared before the erase, which destroys the tab; the redraw further down runs before a new
    // tab is selected and must not find a dangling pointer.
    if (Wybrana == Zakladki[size_t(indeks)].get())
        Wybrana = nullptr;
    Zakladki.erase(Zakladki.begin() + indeks);
    // the strip keeps showing tabs when its last ones went
    PierwszaWidoczna = std::min(PierwszaWidoczna, int(Zakladki.size()) - 1);
    // The tab that moved into the freed place is selected. Removing index 1 of 4 selects the
    // former index 2; removing index 3 wraps to the first tab.
    const int nastepna = indeks < int(Zakladki.size()) ? indeks : 0;
    rysujPasek(true);
    WybierzZakladke(Zakladki[size_t(nastepna)].get());
    return true;
}

void TKomRQ2_PanelDane::WybierzZakladke(TRekObslugaPojazdu *z)
{
    Wybrana = z;
    if (!z)
        return;
    // Cleared before the redraw, so that the tab is not drawn as unread once more.
    z->Nieprzeczytane = 0;
    rysujPasek(false);
    if (OdswiezRozmowe)
        OdswiezRozmowe();
    // While several vehicles are being added, the map is not moved for each of them.
    if (PokazNaMapie && !DodawanieWielu && z->SN > 0)
        PokazNaMapie(m_uslugi.idPojazdu(z->SN));
    // the contact labels follow on the next tick
    LicznikStatusu = 8;
}

void TKomRQ2_PanelDane::UstawPojazd(TRekObslugaPojazdu &z, std::int32_t sn) const
{
    z.SN = sn;
    z.Nazwa = m_uslugi.nazwaPojazdu(sn);
    z.IdPojazdu = m_uslugi.idPojazdu(sn);
    // With 0 the contact text shows "?" until a status check brings a real time.
    z.OstatniKontakt = 0;
    z.Nieprzeczytane = 0;
}

const TStanPojazdu *TKomRQ2_PanelDane::StanZakladki(const TRekObslugaPojazdu &z) const
{
    return z.IdPojazdu > 0 ? m_uslugi.stanPojazdu(z.IdPojazdu) : nullptr;
}

void TKomRQ2_PanelDane::WybierzPojazd(std::int32_t sn)
{
    // A vehicle that already has a tab is only selected. Otherwise the first tab without a vehicle
    // is reused, and a new one is added only when there is none.
    if (TRekObslugaPojazdu *z = ZakladkaSN(sn)) {
        WybierzZakladke(z);
        return;
    }
    TRekObslugaPojazdu *z = nullptr;
    for (const auto &t : Zakladki)
        if (t->SN <= 0) {
            z = t.get();
            break;
        }
    if (!z) {
        Zakladki.push_back(std::make_unique<TRekObslugaPojazdu>());
        z = Zakladki.back().get();
    }
    UstawPojazd(*z, sn);
    WybierzZakladke(z);
}

void TKomRQ2_PanelDane::rysujPasek(bool zTlem)
{
    // an unread tab alternates between its two looks at every redraw
    for (const auto &z : Zakladki)
        if (z->Nieprzeczytane)
            z->Mruganie ^= 1;
    if (OdswiezPasek)
        OdswiezPasek(zTlem);
}

// --- the conversation ----------------------------------------------------------------------------

bool TKomRQ2_PanelDane::UzupelnijRozmowe()
{
    if (!Wybrana)
        return false;
    const TDateTime od = Teraz() - KomRQ2::kDniRozmowy;
    bool dodane = false;
    for (const auto &r : Tabela.Rekordy) {
        if (r->SN != Wybrana->SN || r->DT < od)
            continue;
        // The set lets each record in once, so repeated calls append only what is new and keep
        // what is shown already. Both containers hold pointers to records owned by Tabela and must
        // not outlive them.
        if (Wybrana->PokazaneZbior.insert(r.get()).second) {
            Wybrana->Pokazane.push_back(r.get());
            dodane = true;
        }
    }
    return dodane;
}

bool TKomRQ2_PanelDane::Formatowany(std::int32_t sn) const
{
    return m_uslugi.formatowany(sn);
}

QString TKomRQ2_PanelDane::TekstDoEdytora(const TRekBXML_KomRQ1 &k) const
{
    // The character that stands for a line break in the stored text depends on the vehicle's
    // format.
    const char znak = Formatowany(k.SN) ? '|' : ';';
    const QByteArray t = Robocze::ZnakNaKoniecLinii(velmo::toCp1250(k.TR), znak);
    // the editor keeps its line breaks as LF
    return velmo::fromCp1250(t).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// --- the timer -----------------------------------------------------------------------------------

QString TKomRQ2_PanelDane::TekstKontaktu(TDateTime ostatni) const
{
    // Covers a contact not yet known and times too large to be real, for which a duration would
    // mean nothing.
    if (ostatni <= 0 || ostatni > 999999)
        return QStringLiteral("?");
    return QString::fromLatin1(Robocze::CzasTrwaniaKrotki(Teraz() - ostatni));
}

TKomRQ2_PanelDane::TKrokZegara TKomRQ2_PanelDane::KrokZegara()
{
    TKrokZegara k;
    ++LicznikPolsekund;
    // Each tick redraws the strip while anything is unread, and rysujPasek flips the look, which
    // makes the tab blink.
    if (CzyNieprzeczytane()) {
        rysujPasek(false);
        k.pasek = true;
    }
    if (Wybrana) {
        k.kontakt = true;
        if (Wybrana->SN >= 1)
            k.kontaktTekst = TekstKontaktu(Wybrana->OstatniKontakt);
    }
    ++LicznikStatusu;
    // True at 9, 29, 49 and so on. WybierzZakladke sets the counter to 8, so the increment above
    // makes the check run on the first tick after a tab is selected.
    if (LicznikStatusu % 20 == 9 && Wybrana && Wybrana->SN > 0) {
        const TStanPojazdu *stan = StanZakladki(*Wybrana);
        // Without a state the last known contact time stays, but the panel is reported as not
        // connected.
        if (stan)
            Wybrana->OstatniKontakt = KomRQ2::KontaktPojazdu(*stan);
        k.panel = true;
        k.panelOK = stan && KomRQ2::TerminalPolaczony(*stan);
    }
    // Only every second tick lowers the countdown.
    if (LicznikPolsekund % 2 == 0) {
        --Odliczanie;
        k.odliczanie = true;
        k.odswiezTekst = QStringLiteral("Odśwież: ") + QString::number(Odliczanie);
        if (Odliczanie < 1) {
            // The text above is built first, so it shows 0 on the tick that polls. The countdown
            // restarts before the request, so a tick arriving during it would count down and not
            // poll again.
            Odliczanie = kOkresOdpytania;
            k.odpytano = true;
            k.odpytanie = Odpytaj();
        }
    }
    return k;
}
