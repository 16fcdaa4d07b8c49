#include "platform/ProgramMapyZewnetrznej.h"

namespace velmo {

namespace {

QString litera(InstancjaMapy i) { return i == InstancjaMapy::Wyswietlanie ? QStringLiteral("W") : QStringLiteral("G"); }

// Returns the slot by reference, so the getter reads and the setter replaces the same pointer. As
// a function static it exists from its first use on.
std::shared_ptr<ProgramMapyZewnetrznej> &zainstalowany()
{
    static std::shared_ptr<ProgramMapyZewnetrznej> program;
    return program;
}

} // namespace

// Always throws; being noreturn, it lets the overrides with a result do without a return
// statement.
void ProgramMapyZewnetrznejBrak::brak()
{
    throw BladProgramuMapy("Program mapy zewnętrznej nie jest dostępny w tym systemie.");
}

// The reference does not share ownership: it stays valid only while the installed object lives, so
// do not keep it across a new installation.
ProgramMapyZewnetrznej &programMapyZewnetrznej()
{
    static ProgramMapyZewnetrznejBrak brak;
    if (const auto &p = zainstalowany())
        return *p;
    return brak;
}

void ustawProgramMapyZewnetrznej(std::shared_ptr<ProgramMapyZewnetrznej> program)
{
    zainstalowany() = std::move(program);
}

// --- the recording stand-in ---

void ProgramMapyZewnetrznejNagrywajacy::zapisz(const QString &linia)
{
    // The line is stored before the failure test, so a failed call is in the record too. Blad is
    // compared as a prefix: "DodajObiekt 3" also hits a call for layer 30. With BladRaz it is
    // cleared before the throw, so the next call passes.
    Wywolania.push_back(linia);
    if (!Blad.isEmpty() && linia.startsWith(Blad)) {
        if (BladRaz)
            Blad.clear();
        throw BladProgramuMapy(QString(QStringLiteral("błąd wywołania: ") + linia).toStdString());
    }
}

ProgramMapyZewnetrznejNagrywajacy::Warstwa &ProgramMapyZewnetrznejNagrywajacy::warstwa(int w)
{
    // Handle 1 is Warstwy[0]; 0 or a number above the count throws. The reference returned is no
    // longer valid once DodajWarstwe() grows the vector.
    if (w < 1 || w > int(Warstwy.size()))
        throw BladProgramuMapy("nieznana warstwa");
    return Warstwy[std::size_t(w - 1)];
}

QStringList ProgramMapyZewnetrznejNagrywajacy::WywolaniaTypu(const QString &slowo) const
{
    QStringList wynik;
    // The space makes the match a whole word: "Dodaj" does not find "DodajObiekt 1 ...", and
    // "Lewa" finds the line without arguments by equality.
    for (const QString &l : Wywolania)
        if (l == slowo || l.startsWith(slowo + ' '))
            wynik.push_back(l);
    return wynik;
}

std::vector<ProgramMapyZewnetrznejNagrywajacy::Obiekt>
ProgramMapyZewnetrznejNagrywajacy::ObiektyWarstwy(const QString &nazwa) const
{
    // Searched from the back so that the newest layer of a name wins. The objects are returned as
    // copies, and an unknown name gives an empty list.
    for (auto it = Warstwy.rbegin(); it != Warstwy.rend(); ++it)
        if (it->Nazwa == nazwa) {
            std::vector<Obiekt> wynik;
            for (int o : it->Obiekty)
                wynik.push_back(Obiekty[std::size_t(o - 1)]);
            return wynik;
        }
    return {};
}

bool ProgramMapyZewnetrznejNagrywajacy::Utworz(InstancjaMapy i)
{
    // The attempt is recorded even when MoznaUtworzyc then refuses it.
    zapisz("Utworz " + litera(i));
    if (!MoznaUtworzyc)
        return false;
    m_istnieje[int(i)] = true;
    return true;
}

void ProgramMapyZewnetrznejNagrywajacy::Zwolnij(InstancjaMapy i)
{
    Wywolania.push_back("Zwolnij " + litera(i)); // releasing never fails
    // Only the flag falls; the layers and objects recorded for the instance stay readable.
    m_istnieje[int(i)] = false;
}

bool ProgramMapyZewnetrznejNagrywajacy::Istnieje(InstancjaMapy i) const { return m_istnieje[int(i)]; }

void ProgramMapyZewnetrznejNagrywajacy::UstawWidoczny(InstancjaMapy i, bool w)
{
    zapisz(QStringLiteral("Widoczny %1 %2").arg(litera(i)).arg(int(w)));
}

void ProgramMapyZewnetrznejNagrywajacy::UstawPrzelaczniki(InstancjaMapy i, int a, int b)
{
    zapisz(QStringLiteral("Przelaczniki %1 %2 %3").arg(litera(i)).arg(a).arg(b));
}

void ProgramMapyZewnetrznejNagrywajacy::Resetuj(InstancjaMapy i) { zapisz("Resetuj " + litera(i)); }

void ProgramMapyZewnetrznejNagrywajacy::Odswiez(InstancjaMapy i, bool f)
{
    zapisz(QStringLiteral("Odswiez %1 %2").arg(litera(i)).arg(int(f)));
}

void ProgramMapyZewnetrznejNagrywajacy::Centruj(double dl, double sz, int zoom)
{
    // Six fixed decimals keep the lines comparable as text: 21 is written as 21.000000.
    zapisz(QStringLiteral("Centruj %1 %2 %3").arg(dl, 0, 'f', 6).arg(sz, 0, 'f', 6).arg(zoom));
}

int ProgramMapyZewnetrznejNagrywajacy::Lewa()
{
    // Reading the position is a recorded call as well and can be made to fail.
    zapisz(QStringLiteral("Lewa"));
    return LewaOkna;
}

void ProgramMapyZewnetrznejNagrywajacy::UstawLewa(int x)
{
    // Recorded first, so a scripted failure leaves LewaOkna as it was.
    zapisz(QStringLiteral("UstawLewa %1").arg(x));
    LewaOkna = x;
}

int ProgramMapyZewnetrznejNagrywajacy::Gora()
{
    zapisz(QStringLiteral("Gora"));
    return GoraOkna;
}

void ProgramMapyZewnetrznejNagrywajacy::UstawGora(int y)
{
    zapisz(QStringLiteral("UstawGora %1").arg(y));
    GoraOkna = y;
}

void ProgramMapyZewnetrznejNagrywajacy::UstawSzerokosc(int w) { zapisz(QStringLiteral("UstawSzerokosc %1").arg(w)); }
void ProgramMapyZewnetrznejNagrywajacy::UstawWysokosc(int h) { zapisz(QStringLiteral("UstawWysokosc %1").arg(h)); }
void ProgramMapyZewnetrznejNagrywajacy::WyczyscIkony() { zapisz(QStringLiteral("WyczyscIkony")); }

void ProgramMapyZewnetrznejNagrywajacy::DodajIkone(int numer, const QString &sciezka)
{
    zapisz(QStringLiteral("DodajIkone %1 %2").arg(numer).arg(sciezka));
}

int ProgramMapyZewnetrznejNagrywajacy::DodajWarstwe(InstancjaMapy i)
{
    zapisz("DodajWarstwe " + litera(i));
    Warstwa w;
    w.Instancja = i;
    Warstwy.push_back(w);
    // The new size is the handle. The methods here remove no layer, so handles given out keep
    // their meaning.
    return int(Warstwy.size());
}

void ProgramMapyZewnetrznejNagrywajacy::UstawRodzajWarstwy(int w, int rodzaj)
{
    zapisz(QStringLiteral("RodzajWarstwy %1 %2").arg(w).arg(rodzaj));
    warstwa(w).Rodzaj = rodzaj;
}

void ProgramMapyZewnetrznejNagrywajacy::UstawNazweWarstwy(int w, const QString &nazwa)
{
    zapisz(QStringLiteral("NazwaWarstwy %1 %2").arg(w).arg(nazwa));
    warstwa(w).Nazwa = nazwa;
}

void ProgramMapyZewnetrznejNagrywajacy::UstawWlasciwoscWarstwy(int w, int pozycja, long long wartosc)
{
    zapisz(QStringLiteral("WlasciwoscWarstwy %1 %2 %3").arg(w).arg(pozycja).arg(wartosc));
    // Called only for its range check; the value itself lives on in the recorded line alone.
    warstwa(w);
}

void ProgramMapyZewnetrznejNagrywajacy::UstawPrzelacznikWarstwy(int w, bool wl)
{
    zapisz(QStringLiteral("PrzelacznikWarstwy %1 %2").arg(w).arg(int(wl)));
    warstwa(w);
}

void ProgramMapyZewnetrznejNagrywajacy::WyczyscObiekty(int w)
{
    zapisz(QStringLiteral("WyczyscObiekty %1").arg(w));
    // Empties the layer's list of handles only. The objects stay in Obiekty, so old handles still
    // work and numbering goes on from there.
    warstwa(w).Obiekty.clear();
}

int ProgramMapyZewnetrznejNagrywajacy::DodajObiekt(int w, double dl, double sz, double klucz)
{
    // The key is written with eight decimals, so 45000.5 appears as 45000.50000000.
    zapisz(QStringLiteral("DodajObiekt %1 %2 %3 %4")
                   .arg(w)
                   .arg(dl, 0, 'f', 6)
                   .arg(sz, 0, 'f', 6)
                   .arg(klucz, 0, 'f', 8));
    Obiekt o;
    o.Warstwa = w;
    o.Dlugosc = dl;
    o.Szerokosc = sz;
    o.Klucz = klucz;
    Obiekty.push_back(o);
    // The layer keeps the handle, not the object: the first object ever added has index 0 in
    // Obiekty and handle 1.
    warstwa(w).Obiekty.push_back(int(Obiekty.size()));
    return int(Obiekty.size());
}

void ProgramMapyZewnetrznejNagrywajacy::UstawEtykiete(int obiekt, const QString &tekst, bool widoczna)
{
    // The text goes in last because arg() would also replace a marker such as %3 inside text
    // inserted earlier.
    zapisz(QStringLiteral("Etykieta %1 %2 %3").arg(obiekt).arg(int(widoczna)).arg(tekst));
    if (obiekt < 1 || obiekt > int(Obiekty.size()))
        throw BladProgramuMapy("nieznany obiekt");
    Obiekty[std::size_t(obiekt - 1)].Etykieta = tekst;
    Obiekty[std::size_t(obiekt - 1)].EtykietaWidoczna = widoczna;
}

void ProgramMapyZewnetrznejNagrywajacy::UstawIkone(int obiekt, int numer, bool widoczna)
{
    zapisz(QStringLiteral("Ikona %1 %2 %3").arg(obiekt).arg(numer).arg(int(widoczna)));
    if (obiekt < 1 || obiekt > int(Obiekty.size()))
        throw BladProgramuMapy("nieznany obiekt");
    Obiekty[std::size_t(obiekt - 1)].Ikona = numer;
    Obiekty[std::size_t(obiekt - 1)].IkonaWidoczna = widoczna;
}

std::vector<TWynikAdresuMapy> ProgramMapyZewnetrznejNagrywajacy::Geokoduj(InstancjaMapy i, int tryb,
                                                                          int opcja1, int opcja2)
{
    zapisz(QStringLiteral("Geokoduj %1 %2 %3 %4").arg(litera(i)).arg(tryb).arg(opcja1).arg(opcja2));
    if (PrzyGeokodowaniu) {
        // Moved out and cleared before it runs, so it fires once and a geocoding made from inside
        // it does not call it again. That inner call takes the first queued result, the outer one
        // the next.
        auto hak = std::move(PrzyGeokodowaniu);
        PrzyGeokodowaniu = nullptr;
        hak();
    }
    if (!Wyniki.empty()) {
        // A queued list is returned as it is, whatever the instance, and its keys are not
        // adjusted.
        std::vector<TWynikAdresuMapy> w = std::move(Wyniki.front());
        Wyniki.erase(Wyniki.begin());
        return w;
    }
    std::vector<TWynikAdresuMapy> wynik;
    // Answers follow the order of the layers and, within a layer, the order in which objects were
    // added.
    for (const Warstwa &w : Warstwy)
        if (w.Instancja == i)
            for (int o : w.Obiekty) {
                const Obiekt &ob = Obiekty[std::size_t(o - 1)];
                TWynikAdresuMapy a;
                if (Adres)
                    a = Adres(ob);
                // Set after Adres has run, so each item carries the key of its object whatever
                // Adres filled in. Without Adres the key is all it holds.
                a.Klucz = ob.Klucz;
                wynik.push_back(a);
            }
    return wynik;
}

} // namespace velmo
