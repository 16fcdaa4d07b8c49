#pragma once

#include "core/StartupSequence.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

// The three servers of one installation and how to reach them: the vehicle-data server (every
// command of the protocol), the SMS server of the relay and the map server. Texts are cp1250 bytes
// cut to their capacities; the credential lines are "<LG>login</LG><HS>password</HS>".
struct TZestawSerwerow
{
    static constexpr int kDlugoscAdresu = 200;
    static constexpr int kDlugoscKodu = 80;

    QByteArray AdresDanych; // scheme, host, ":" and the port
    QByteArray KodDanych;
    std::int32_t PortOd = 0; // the port range of the rotation; 0 = none
    std::int32_t PortDo = 0;
    QByteArray AdresSMS;
    QByteArray KodSMS;
    QByteArray AdresMap;
    QByteArray KodMap;

    bool operator==(const TZestawSerwerow &) const = default;
};

// A named server address template of SzablonyAS.cfg.
struct TRekSzablonAS : TZestawSerwerow
{
    static constexpr int kDlugoscNazwy = 40;
    QByteArray Nazwa; // compared without regard to letter case

    bool operator==(const TRekSzablonAS &) const = default;
};

// The template files beside the program. They are written whole through a temporary file; every
// write reports whether it reached the disk.
namespace AdresySerwerow {

// The installation's own servers. They are settings of the installation, not of the user; the
// defaults point at the emulator on this machine.
inline constexpr const char *kAdresSerweraDanych = "http://127.0.0.1:8090";
inline constexpr const char *kAdresSerweraMap = "http://127.0.0.1";
inline constexpr int kPortMapOd = 9070;
inline constexpr int kPortMapDo = 9074;
inline constexpr const char *kKodDostepuMap = ""; // the installation's map access code
inline constexpr const char *kNazwaDomyslna = "Podstawowy";

struct TPlikSzablonow
{
    QByteArray wybrany; // line 1: the name last selected in the dialog
    QList<TRekSzablonAS> szablony;
};

// Reads SzablonyAS.cfg (a missing file gives an empty list). Protected credential lines are read
// back in clear; a line that is not protected is taken as it stands.
TPlikSzablonow CzytajSzablony();
// Parses the bytes of such a file (the same rules; for tests and the reader above).
TPlikSzablonow CzytajSzablony(const QByteArray &bytes);
// Rewrites SzablonyAS.cfg from the list, the credential lines protected. False when a line could
// not be protected (nothing is written then: a secret never goes to the file in clear) or the file
// could not be written.
bool ZapiszSzablony(const TPlikSzablonow &plik, QString *error = nullptr);
// One head line "<N>name</N><S>first;last</S>" and its reading.
QByteArray LiniaNaglowka(const TRekSzablonAS &szablon);
void CzytajNaglowek(QByteArrayView line, TRekSzablonAS &szablon);

// The default files of a fresh installation: SzablonyAS.cfg with the one template "Podstawowy"
// when it is missing, AktSzablon.cfg with "Podstawowy" and "0" when it is missing. False when a
// missing file could not be written.
bool ZapiszPlikiDomyslne();
TRekSzablonAS SzablonDomyslny();

// AktSzablon.cfg: the template chosen at the last start and whether the chooser is to be skipped.
struct TAktSzablon
{
    QByteArray nazwa;
    bool nieWybieraj = false; // line 2 is exactly "1"
};
TAktSzablon CzytajAktSzablon();
bool ZapiszAktSzablon(const QByteArray &nazwa, bool nieWybieraj);

// lastport.cfg: the port drawn at the last activation (0 when missing or unreadable).
int CzytajOstatniPort();
bool ZapiszOstatniPort(int port);

// A template name as a folder name: "/", "\", control characters and ".." become "_", and so does
// a leading "."; an empty name becomes "_". The rest (Polish letters too) stays, so that a name
// can never leave the BazyXML folder.
QString NazwaKatalogu(const QByteArray &nazwa);

// Letter case ignored in ASCII and in the Polish letters, as template names are compared.
bool TaSamaNazwa(const QByteArray &a, const QByteArray &b);

} // namespace AdresySerwerow

// What the template handling needs of windows, installed by the program (tests install their own;
// without one the chooser counts as cancelled and the dialog cannot be shown).
class TOknaAdresowSerwerow
{
public:
    virtual ~TOknaAdresowSerwerow() = default;
    // The chooser "Wybór szablonu logowania": the names (shown sorted), the name field preset;
    // true when accepted, with the name and the state of its check box.
    virtual bool WybierzSzablon(const QStringList &nazwy, QString &nazwa, bool &nieWybierajWiecej)
            = 0;
    // The dialog "Adresy serwerów", modal.
    virtual void PokazDialog() = 0;
};

// Unattended-run values of AutoRP.cfg that replace the template list in that mode.
struct TDaneSzablonuAuto
{
    QByteArray NazwaSzablonuAuto;
    QByteArray AdresSerweraAuto;
    QByteArray TekstLogowaniaAuto;
    QByteArray LoginAuto;
    QByteArray HasloAuto;
};

// The server address templates, the active server set and the port rotation: the ninth object
// of the start-up list. The dialog "Adresy serwerów" works on this object (src/server/ui/).
class TOAdresySerwerow : public QObject, public velmo::StartupObject
{
    Q_OBJECT
public:
    static constexpr int kLosowania = 11; // draws at most, so a one-port range keeps its port

    explicit TOAdresySerwerow(QObject *parent = nullptr);
    ~TOAdresySerwerow() override;

    // The template list, in file order, and the name line 1 of the file preselects.
    QList<TRekSzablonAS> Szablony;
    QByteArray WybranyWPliku;
    // The active server set and its copy as it was activated (before a port went into it).
    TZestawSerwerow Aktywny;
    TZestawSerwerow Aktywowany;
    QByteArray NazwaAktywna; // the stored name of the activated template
    // Rotation: all 0 until a range was activated.
    int PortBiezacy = 0;
    int PortPierwszy = 0;
    int PortOstatni = 0;
    bool TrybLoginHaslo = false;
    // The unattended template's values; when none are given, those the global state read from
    // AutoRP.cfg.
    std::optional<TDaneSzablonuAuto> DaneAuto;

    // Activates the start template (reads the file, asks the chooser, draws the port, fixes the
    // table folder). False when nothing was activated: no template, none of the chosen name, or
    // the chooser cancelled (the application is then asked to end).
    bool AktywujSzablon();
    // The dialog "Adresy serwerów".
    void Pokaz();
    // The port draw of the activation.
    void WybierzPort();
    // The next port of the range into the three active addresses; the first address.
    QByteArray NastepnyPort();
    bool RotacjaUstawiona() const { return PortPierwszy != 0 && PortOstatni != 0; }

    // --- what the dialog does with the list ---
    // Rereads SzablonyAS.cfg.
    void WczytajSzablony();
    // The first template of the name, letter case ignored; -1 when none.
    int ZnajdzSzablon(const QByteArray &nazwa) const;
    // The first template whose six texts and two ports equal the set exactly.
    int ZnajdzRowny(const TZestawSerwerow &zestaw) const;
    QStringList NazwySzablonow() const; // sorted
    // The template of the name takes the values, or a new one is appended; the file is written.
    bool ZapiszSzablon(const QByteArray &nazwa, const TZestawSerwerow &wartosci,
                       QString *error = nullptr);
    // A new template appended without looking for the name; the file is written.
    bool DodajSzablon(const QByteArray &nazwa, const TZestawSerwerow &wartosci,
                      QString *error = nullptr);
    // The first template of the name removed; the file is written.
    bool UsunSzablon(const QByteArray &nazwa, QString *error = nullptr);
    // The dialog's OK: the active set takes the values, AktSzablon.cfg names the template with "0"
    // (so the chooser shows at the next start); with `uaktualnij` the template is saved too.
    bool Zatwierdz(const QByteArray &nazwa, const TZestawSerwerow &wartosci, bool uaktualnij,
                   QString *error = nullptr);

    // --- the remote-help program beside the executable ---
    QString SciezkaPomocy() const;
    bool PomocIstnieje() const;
    // Starts it without arguments and without a shell; false when it is missing or did not start.
    bool UruchomPomoc() const;
    void UstawSciezkePomocy(const QString &path) { m_sciezkaPomocy = path; } // tests

    // Tests and the program install these.
    void UstawOkna(TOknaAdresowSerwerow *okna) { m_okna = okna; } // not owned
    TOknaAdresowSerwerow *Okna() const { return m_okna; }
    // Uniform integer in [lo, hi]; the default is a std::mt19937 seeded at random.
    using Losowanie = std::function<int(int lo, int hi)>;
    void UstawLosowanie(Losowanie losowanie) { m_losuj = std::move(losowanie); }

Q_SIGNALS:
    // The table folder KatalogBaz was set by an activation: the shared tables, the feature
    // preferences and the areas editor load from it.
    void katalogBazUstawiony(const QString &folder);

private:
    int losuj(int lo, int hi);
    void ustawSesje();

    TOknaAdresowSerwerow *m_okna = nullptr;
    Losowanie m_losuj;
    QString m_sciezkaPomocy;
};

extern TOAdresySerwerow *OAdresySerwerow;
