#pragma once

#include "core/TColor.h"
#include "tables/BXML_Obszary.h"
#include "tables/BXML_Strefy.h"
#include "tables/OtwarteEdytory.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// What the controls of the zone editor hold, as typed: numbers as texts (a text that does not
// read gives 0, or 255 for the limits), dates and times as days (-1 = an empty control).
struct TKontrolkiStrefy
{
    RodzajStrefy Rodzaj = RodzajStrefy::Obowiazkowa;
    bool PowiadomienieMobilne = false, GenerowacAlarm = false, AktywnaGdyBrakInnych = false;
    QString MaxCzasPrzebyw, MaxCzasBezruch;
    struct Okno
    {
        TDateTime DataOd = -1, DataDo = -1, CzasOd = -1, CzasDo = -1;
        friend bool operator==(const Okno &, const Okno &) = default;
    };
    std::array<Okno, 5> Okna;
    std::array<bool, 7> Dni{}; // Monday .. Sunday
    QString Opis;
    velmo::TColor Tlo = velmo::kolorRGB(255, 255, 255), Kolor = 0;
    bool AlarmWejsc = false;
    std::array<bool, 12> Aktywne{}, Nieaktywne{};
    std::array<QString, 6> TempMin, TempMax;
    bool TempI = false; // "i" rather than "lub"
    bool TylkoGdyJedzie = false;
    QString CzasTemp;
    QString WilgMin, WilgMax, CzasWilg;
    QString ObrotyPonizej, CzasObrotowPonizej, ObrotyPowyzej, CzasObrotowPowyzej;
    QString Napiecie, CzasNapiecia;
    QString Dystrybutor, ZanikGPRS;
    std::array<QString, 3> SmsNumer, SmsTekst, MailAdres, MailTekst;
};

// A zone of the vehicle in view as the list shows it: the stored name, a snapshot of its rule
// and its record in the table.
struct TRekWierszStrefy
{
    QString Nazwa;
    TRekBXML_StrefaPobytu Regula;
    TRekBXML_StrefaPobytu *Rekord = nullptr;
};

// The logic of the zone editor "Strefy pobytu": the zones of one vehicle, the rule of the zone in
// view in its controls, storing, deleting, sending and fetching, and the adding and copying of
// zones. The window shows `Kontrolki` and the rows and passes back what the user did.
class TPojazdyStrefyEDxLogika
{
public:
    // What the editor needs of the rest of the program; tests give their own.
    struct TUslugi
    {
        std::function<std::int32_t()> wybierzPojazd; // the picker, single
        std::function<std::vector<std::int32_t>(std::int32_t bez)> wybierzPojazdy; // multiple
        std::function<std::int32_t(std::int32_t id)> snPojazdu;
        std::function<QString(std::int32_t id)> nazwaPojazdu;
        std::function<QStringList(std::int32_t id)> nazwyWejsc; // 12 names
        std::function<int(std::int32_t sn, QStringList &nazwy)> nazwyTermometrow;
        std::function<QString(std::int32_t ido, std::int32_t tpp)> nazwaObiektu;
    };

    explicit TPojazdyStrefyEDxLogika(const QString &folder = QString());
    ~TPojazdyStrefyEDxLogika();

    TUslugi Uslugi;
    TOBXML_StrefyPobytu &Tabela() { return *m_tabela; }

    // --- state ---
    std::int32_t IdPojazdu = 0, SN = 0;
    QString NazwaPojazdu;
    std::vector<TRekWierszStrefy> Wiersze;
    int BiezacyWiersz = 0;
    QString NazwaStrefy; // the zone in view; empty = none
    TRekBXML_StrefaPobytu Robocza;
    TRekBXML_StrefaPobytu *Rekord = nullptr;
    bool ObszaryZmienione = false, WykluczoneZmienione = false;
    TKontrolkiStrefy Kontrolki;
    QStringList Termometry;                   // six names as shown
    QStringList NazwyWejsc;                   // the quick input setting's list
    QStringList NumeryTelefonow, AdresyEmail; // the recipient lists
    bool StronySMS = true;
    bool ListaSynchronizacjiPogrubiona = false;

    // The labels of the maximum-stay row and the controls hidden for a special zone.
    QString EtykietaMaxCzasu = QStringLiteral("Maksymalny czas przebywania:");
    QString JednostkaMaxCzasu = QStringLiteral("min");
    bool WidokSpecjalnej = false;

    // The window's redraw of everything it shows from here.
    std::function<void()> Odswiez;

    // --- the window's life ---
    // Shown: the open-editor flag held, the table loaded and repaired, the recipient lists, the
    // SMS pages by bit 0 of the login's permission word.
    void FormShow(std::int32_t zezw);
    void FormClose();

    // --- the rule and its controls ---
    void PokazRegule(const TRekBXML_StrefaPobytu &r);
    void CzytajRegule(TRekBXML_StrefaPobytu &r) const;
    bool CzyZmieniona() const;
    void Zastosuj();
    void WczytajWiersze();
    void PokazWybrana();
    void UstawWidokSpecjalnej();
    void DomyslnaRegula();
    void ListyOdbiorcow();
    QString UnikalnaNazwa(const QString &kandydat) const
    {
        return m_tabela->UnikalnaNazwa(kandydat);
    }

    // --- the window's commands ---
    // "Pojazd:": false when no vehicle was chosen.
    bool WybierzPojazd();
    // Whether the buttons that need a vehicle are enabled.
    bool PrzyciskiPojazdu() const { return SN > 0; }
    void KliknietoWiersz(int wiersz);
    void Usun();
    void EksportNaSerwer();
    void ImportZSerwera();
    // "Zastosuj" and "Zamknij".
    void PrzyciskZastosuj();
    // Before and after the synchronisation list.
    void PrzedListaSynchronizacji();
    void PoListaSynchronizacji();
    // The quick input setting: input 0..11 (-1 none) as active or inactive.
    void UstawWejscie(int wejscie, bool aktywne);
    // An SMS phone box left: the number with "48" in front where it needs it.
    static QString NumerSMS(const QString &tekst);

    // --- the rows as drawn ---
    QString TekstWiersza(int wiersz) const;
    velmo::TColor TloWiersza(int wiersz, bool zaznaczony) const;

    // --- adding and copying zones ---
    void DodajStrefe(std::int32_t ido, std::int32_t tpp, const QString &tekst,
                     std::int32_t maxCzas);
    // "Alarm ubytku", "Zanik GPRS", "Zanik GPS", "Alarm tank.".
    void DodajSpecjalna(std::int32_t ido);
    // "Dodaj obszar" after the picker: its result, name and categories.
    void DodajObszar(std::int32_t wynik, const QString &nazwa, const std::array<QString, 3> &kat);
    // "Wiele obszarów" after the picker: the areas chosen.
    void WieleObszarow(const std::vector<std::int32_t> &wybrane);
    // "Przydziel innym to samo".
    void PrzydzielInnymToSamo();
    // "Dodaj innym wybrane": the labels of the rows for the chooser, then the copying of the
    // chosen labels (an empty choice is a cancel).
    QStringList EtykietyWierszy() const;
    void DodajInnymWybrane(const QStringList &etykiety);
    // The lists of the excluded-categories dialog: categories 1..3 of the areas known to the
    // server, each sorted, once, without empty texts.
    static std::array<QStringList, 3> ListyKategorii(const TOBXML_Obszary &obszary);
    // The excluded categories after their dialog's "OK", and "Na wszystkie strefy".
    void UstawWykluczone(const std::array<QString, 3> &kategorie);
    void WykluczoneNaWszystkie();

    static constexpr int kOpisMax = 245, kSmsMax = 155;

private:
    void dodaj(const QString &kandydat, std::int32_t ido, std::int32_t tpp, std::int32_t maxCzas,
               const std::array<QString, 3> *kategorie);
    QString etykieta(const TRekBXML_StrefaPobytu &r) const;
    void kopiujDla(std::int32_t sn, const TRekBXML_StrefaPobytu &zrodlo, TDateTime &t);
    void odswiez();

    std::unique_ptr<TOBXML_StrefyPobytu> m_tabela;
    std::optional<velmo::ZnacznikOtwartegoEdytora> m_otwarty;
};
