#pragma once

#include "core/DateTime.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TNW_CommisionStage;
class TNW_EdycjaZleceniaLogika;
class TOObsl_Obszary;

namespace velmo::zlecenia {

inline const QString kPodpisEdycji = QStringLiteral("Edycja zlecenia");
inline const QString kBlednyEmail = QStringLiteral("Błędny adres email");
inline const QString kTelefonTylkoCyfry
        = QStringLiteral("Numer telefonu może zawierać tylko cyfry");
// (the message's own spelling)
inline const QString kTelefonZaDlugi = QStringLiteral("Numer tefefonu jest za długi");
inline const QString kTelefonZaKrotki = QStringLiteral("Numer telefonu jest za krótki");
inline const QString kZaDuzyZalacznik
        = QStringLiteral("Zbyt duży plik. Rozmiar pliku nie może być większy niż 0.5Mb.");
inline const QString kFiltrZalacznikow = QStringLiteral("Pliki jpg (*.jpg)");
inline constexpr qint64 kMaksRozmiarZalacznika = 524288;
inline constexpr int kDlugoscTelefonu = 11;

// The remembered entries of a combo box: a text file of the program folder, one entry a line,
// whose lines are the box's list.
struct TAutoCompleteInfo
{
    QString Plik; // the full path
    QStringList Lista;
};

// The check of an e-mail address: the message of a refusal, empty when the value passes (an
// empty value passes).
QString SprawdzEmail(const QString &adres);
// The check of a phone number; a value of exactly nine characters gets "48" in front first, and
// `numer` is the value so changed. The message of a refusal, empty when it passes.
QString SprawdzTelefon(QString &numer);

// A client of the client box: a prepared area, its server id and its bounding box (degrees).
struct TKlientZlecenia
{
    std::int32_t Id = 0;
    QString Nazwa;
    double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0; // longitude, latitude of two corners
};
// The middle of an area's box: for each coordinate the smaller value plus half the difference.
void SrodekKlienta(const TKlientZlecenia &k, double &szer, double &dl);

// What the stage controls hold, as ZapiszEtap takes them all at once.
struct TPolaEtapu
{
    QString Wiadomosc;
    QString Tytul;
    QString Adres;
    int KlientIndeks = -1;
    QString KlientTekst;
    QDate Dzien;
    QTime Godzina;
    QTime Tolerancja;
};

} // namespace velmo::zlecenia

// The stage editing of the order editor without its controls: the stage list's operations, the
// showing and writing back of the current stage, the address search, the client list, the
// notification lists with their checks, the attachments and the remembered entries. It works on
// the editor's logic (its order, current stage and view) and runs the order map's calls through
// the editor's maps; the window passes its controls' events in and shows what the view hands out.
class TNW_EdycjaZleceniaEtapy
{
public:
    using TPolaEtapu = velmo::zlecenia::TPolaEtapu;
    enum class Podpowiedzi { Tytuly, Emaile, Telefony };

    // The stage controls as the window shows them; every one may stay empty. The window sets
    // them without raising its change handlers: the handlers' effects are the logic's.
    struct Widok
    {
        std::function<void(const QString &)> podpisOkna;
        std::function<void(const QString &)> wiadomosc;
        std::function<void(const QString &)> tytul;
        std::function<void(const QString &)> adres;
        std::function<void()> adresBezPozycji; // the address box's item index -1
        std::function<void(int indeks, const QString &tekst)> klient;
        std::function<void(const QStringList &)> klienci;
        std::function<void(const QDate &, const QTime &)> przyjazd;
        std::function<void(const QTime &)> tolerancja;
        std::function<void(const QString &)> email;   // the e-mail box's text
        std::function<void(const QString &)> telefon; // the phone box's text
        std::function<void(const QStringList &)> listaEmail;
        std::function<void(const QStringList &)> listaSMS;
        std::function<void(const QStringList &)> zalaczniki;
        std::function<void(Podpowiedzi, const QStringList &)> podpowiedzi;
        // the alarm controls (door and temperatures) of a stage, and their cleared state
        std::function<void(const TNW_CommisionStage &)> pokazAlarmy;
        std::function<void()> wyczyscAlarmy;
    };
    // What the stage editing asks of the program.
    struct Uslugi
    {
        // the prepared areas reloaded with the change stamp forced, as the client list (by
        // default the editor's own areas module, `Obszary`)
        std::function<std::vector<velmo::zlecenia::TKlientZlecenia>()> wczytajKlientow;
    };

    explicit TNW_EdycjaZleceniaEtapy(TNW_EdycjaZleceniaLogika &edytor, Uslugi uslugi = {});
    ~TNW_EdycjaZleceniaEtapy();
    TNW_EdycjaZleceniaEtapy(const TNW_EdycjaZleceniaEtapy &) = delete;
    TNW_EdycjaZleceniaEtapy &operator=(const TNW_EdycjaZleceniaEtapy &) = delete;

    Widok widok;

    // --- the stage list ---
    void DodajEtap(const QString &typ);
    void UsunEtap();
    void PrzesunEtap(int z, int na);
    // The list's focus moved to row `wiersz` (-1: no row).
    void FokusZmieniony(int wiersz);
    // A stage's type chosen in the list's "Etap" column (the data source stored it).
    void TypEtapuZmieniony(const QString &nazwa);
    // Moving by drag: the start, whether the row under the pointer takes the drop (-1: no data
    // cell), the drop on a row (-1: none).
    void StartPrzeciagania();
    bool PrzeciaganieNad(int wiersz) const;
    void UpuszczenieNa(int wiersz);

    // --- showing and writing back ---
    void PokazEtap();
    void ZapiszEtap(const TPolaEtapu &pola);
    void WyczyscPolaEtapu();

    // --- the change handlers of the controls ---
    void ZmianaWiadomosci(const QString &tekst);
    void ZmianaTytulu(const QString &tekst);
    void ZmianaAdresu(const QString &tekst, int pozycja);
    void EnterAdresu(const QString &tekst);
    void ZmianaKlienta(int indeks, const QString &tekst);
    void ZmianaPrzyjazdu(const QDate &dzien, const QTime &godzina);
    void ZmianaTolerancji(const QTime &t);

    // --- the clients ---
    void WczytajKlientow();
    const std::vector<velmo::zlecenia::TKlientZlecenia> &Klienci() const { return m_klienci; }
    // The name of the client of that area id, empty when it is not among the areas.
    QString NazwaKlienta(std::int32_t id) const;

    // --- notification lists; a check that refuses tells the user and gives false ---
    bool DodajEmail(const QString &tekst);
    bool DodajTelefon(const QString &tekst);
    void UsunEmail(int pozycja);
    void UsunTelefon(int pozycja);
    // The box's value changed while entry `pozycja` of its list is selected.
    bool ZmianaEmaila(int pozycja, const QString &tekst);
    bool ZmianaTelefonu(int pozycja, const QString &tekst);

    // --- attachments ---
    // The chosen file added when it opens and is within the limit; false (the user told) when not.
    bool DodajZalacznik(const QString &plik);
    void UsunZalacznik(int pozycja);

    // --- remembered entries ---
    void PodlaczPodpowiedzi(Podpowiedzi p, const QString &wzgledna);
    // Appended and the whole list saved when the value is not empty and not yet listed.
    void ZapamietajPodpowiedz(Podpowiedzi p, const QString &wartosc);
    const velmo::zlecenia::TAutoCompleteInfo &Info(Podpowiedzi p) const;

    // --- message templates: the memo's lines ---
    bool WczytajWiadomosc(const QString &plik);
    bool ZapiszWiadomosc(const QString &plik, const QString &tekst);

    // --- state ---
    bool Wczytywanie = false;
    int Fokus = -1; // the stage list's focused row
    int IndeksPrzeciaganego = -1;
    int IndeksDocelowy = -1;

private:
    velmo::zlecenia::TAutoCompleteInfo &info(Podpowiedzi p);
    bool dodajAdres(QStringList &lista, const std::function<void(const QStringList &)> &pokazListe,
                    Podpowiedzi p, const QString &tekst);
    TDateTime dzisiaj() const;

    TNW_EdycjaZleceniaLogika &m_e;
    Uslugi m_uslugi;
    std::unique_ptr<TOObsl_Obszary> m_obszary;
    std::vector<velmo::zlecenia::TKlientZlecenia> m_klienci;
    velmo::zlecenia::TAutoCompleteInfo m_podpowiedzi[3];
};

namespace velmo::zlecenia {
// The client list of an area module: its prepared areas reloaded with the change stamp forced
// (one second ahead of now), their names in list order with their server ids and boxes.
std::vector<TKlientZlecenia> KlienciZObszarow(TOObsl_Obszary &obszary);
} // namespace velmo::zlecenia
