/*
 * Ties the door and temperature alarm controls of the order window to the stage being edited.
 * Controls are found by object name and their signals lead to handlers that either change the
 * current stage or only switch what is enabled. A vehicle change reloads the thermometers, shows
 * their limits and then recomputes the enabled state, in that order, because the last step reads
 * the thermometer count. Showing a stage fills the controls under a flag that keeps the door
 * handler from writing back. Access to the vehicle cache, the server and the zone table goes
 * through replaceable functions, and the finished order's alarms are sent with a freshly loaded
 * zone table.
 */
#include "planning/ui/NW_EdycjaZleceniaAlarmyOkno.h"

#include "core/Cp1250.h"
#include "events/CacheDanychB.h"
#include "planning/NW_EdycjaZleceniaLogika.h"
#include "server/XMLDataBin.h"
#include "tables/BXML_Strefy.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QWidget>

using namespace velmo::zlecenia;

namespace {

// The control of a name below the window, the name compared without regard to case.
template<class W>
W *kontrolkaAlarmow(QWidget &okno, const QString &nazwa)
{
    // The search covers nested children too and the first match wins, so names must be unique per
    // control type. Callers have to accept null, which is why the code below tests each control
    // before use.
    const QList<W *> all = okno.findChildren<W *>();
    for (W *w : all)
        if (w->objectName().compare(nazwa, Qt::CaseInsensitive) == 0)
            return w;
    return nullptr;
}

void wlaczKontrolke(QWidget *w, bool on)
{
    if (w)
        w->setEnabled(on);
}

void pokazKontrolke(QWidget *w, bool on)
{
    if (w)
        w->setVisible(on);
}

// Default functions used wherever the caller supplies none. Without the vehicle cache they answer
// 0, kBrakWejscia or an empty name; a serial number of 0 then stops WczytajTermometry before it
// asks the server.
TNW_EdycjaZleceniaAlarmy::Uslugi domyslneUslugiAlarmow()
{
    TNW_EdycjaZleceniaAlarmy::Uslugi u;
    u.snPojazdu = [](std::int32_t pojazd) {
        return OCacheDanychB ? OCacheDanychB->SNPojazdu(pojazd) : 0;
    };
    u.termometry = [](std::int32_t sn, QList<QByteArray> &linie) {
        TOXMLDataBin bin;
        return bin.PobierzTermometry(sn, linie);
    };
    // The input whose description is the name; a signal named by its two states is found by
    // the name of its active state too ("Drzwi otwarte" of a door whose closed state is the
    // input's own name).
    u.numerWejscia = [](std::int32_t pojazd, const QString &nazwa) -> int {
        if (!OCacheDanychB)
            return kBrakWejscia;
        const TOCacheDanychB::OpisyWejsc opisy = OCacheDanychB->OpisyWejscPojazdu(pojazd);
        const int numer = TOCacheDanychB::NumerWejscia(opisy, nazwa);
        if (numer != kBrakWejscia)
            return numer;
        // Runs only after the lookup by the input's own name failed, so an input's own name takes
        // precedence over another input's second name. The position in the list is the input
        // number.
        for (std::size_t i = 0; i < opisy.size(); ++i)
            if (opisy[i].Nazwa2 == nazwa)
                return int(i);
        return kBrakWejscia;
    };
    u.nazwaObszaru = [](std::int32_t id) {
        return OCacheDanychB ? OCacheDanychB->NazwaObszaruWgIdSrv(id) : QString();
    };
    u.tabelaStref = [] {
        return std::make_unique<TOBXML_StrefyPobytu>();
    };
    return u;
}

} // namespace

TNW_EdycjaZleceniaAlarmy::TNW_EdycjaZleceniaAlarmy(QWidget &okno, TNW_EdycjaZleceniaLogika &logika,
                                                   Uslugi uslugi)
    : m_logika(logika)
    , m_uslugi(domyslneUslugiAlarmow())
{
    // Laid over the defaults already set in the initializer list, so an empty Uslugi leaves every
    // function callable and later calls need no check.
    UstawUslugi(std::move(uslugi));
    m_drzwi = kontrolkaAlarmow<QCheckBox>(okno, QStringLiteral("OpenDoorAlarmChk"));
    m_rozdzielaj = kontrolkaAlarmow<QCheckBox>(okno, QStringLiteral("GlobalTempAlarmsChk"));
    m_min = kontrolkaAlarmow<QSpinBox>(okno, QStringLiteral("GlobalMinTempSE"));
    m_max = kontrolkaAlarmow<QSpinBox>(okno, QStringLiteral("GlobalMaxTempSE"));
    m_zapisz = kontrolkaAlarmow<QPushButton>(okno, QStringLiteral("SaveTempAlarmsBtn"));
    m_usun = kontrolkaAlarmow<QPushButton>(okno, QStringLiteral("ClearTempAlarmsBtn"));
    // Rows are numbered from 1 in control names and handlers but from 0 in m_wiersze: k = 1 looks
    // up "Temp_1_chk", "Temp_1_MinSE" and so on and stores them in m_wiersze[0].
    for (int k = 1; k <= kMaksTermometrow; ++k) {
        const auto nazwa = [k](const char *format) {
            return QString::asprintf(format, k);
        };
        Wiersz &w = m_wiersze[std::size_t(k - 1)];
        w.Chk = kontrolkaAlarmow<QCheckBox>(okno, nazwa("Temp_%d_chk"));
        w.MinSE = kontrolkaAlarmow<QSpinBox>(okno, nazwa("Temp_%d_MinSE"));
        w.MaxSE = kontrolkaAlarmow<QSpinBox>(okno, nazwa("Temp_%d_MaxSE"));
        w.NameLbl = kontrolkaAlarmow<QLabel>(okno, nazwa("Temp_%d_NameLbl"));
        w.MinLbl = kontrolkaAlarmow<QLabel>(okno, nazwa("Temp_%d_MinLbl"));
        w.MaxLbl = kontrolkaAlarmow<QLabel>(okno, nazwa("Temp_%d_MaxLbl"));
        // The control itself is the connection's context, so the connection ends with the control
        // and not with this object. The lambda captures this, which must therefore be alive
        // whenever the control can still emit. The same holds for the connections below.
        if (w.Chk)
            QObject::connect(w.Chk, &QCheckBox::toggled, w.Chk,
                             [this, k] { TempChkPropertiesChange(k); });
    }
    if (m_drzwi)
        QObject::connect(m_drzwi, &QCheckBox::toggled, m_drzwi,
                         [this] { OpenDoorAlarmChkPropertiesChange(); });
    if (m_rozdzielaj)
        QObject::connect(m_rozdzielaj, &QCheckBox::toggled, m_rozdzielaj,
                         [this] { GlobalTempAlarmsChkPropertiesChange(); });
    if (m_zapisz)
        QObject::connect(m_zapisz, &QPushButton::clicked, m_zapisz,
                         [this] { SaveTempAlarmsBtnClick(); });
    if (m_usun)
        QObject::connect(m_usun, &QPushButton::clicked, m_usun,
                         [this] { ClearTempAlarmsBtnClick(); });
}

TNW_EdycjaZleceniaAlarmy::~TNW_EdycjaZleceniaAlarmy() = default;

// Replaces only the functions that are set; an empty one keeps the current function instead of
// erasing it.
void TNW_EdycjaZleceniaAlarmy::UstawUslugi(Uslugi uslugi)
{
    if (uslugi.snPojazdu)
        m_uslugi.snPojazdu = std::move(uslugi.snPojazdu);
    if (uslugi.termometry)
        m_uslugi.termometry = std::move(uslugi.termometry);
    if (uslugi.numerWejscia)
        m_uslugi.numerWejscia = std::move(uslugi.numerWejscia);
    if (uslugi.nazwaObszaru)
        m_uslugi.nazwaObszaru = std::move(uslugi.nazwaObszaru);
    if (uslugi.tabelaStref)
        m_uslugi.tabelaStref = std::move(uslugi.tabelaStref);
}

// True while this class fills the controls itself or while the optional Wczytywanie callback
// reports loading; an unset callback counts as not loading.
bool TNW_EdycjaZleceniaAlarmy::wczytywanie() const
{
    return m_pokazywanie || (Wczytywanie && Wczytywanie());
}

bool TNW_EdycjaZleceniaAlarmy::saEtapy() const
{
    return m_logika.Zlecenie.StageCount() > 0;
}

// --- the vehicle's thermometers ---

void TNW_EdycjaZleceniaAlarmy::WczytajTermometry(std::int32_t pojazd)
{
    // Cleared before anything can fail, so no vehicle, no device or a failed query all end with
    // zero thermometers rather than those of the previous vehicle.
    Termometry.clear();
    InfoTermometrow.clear();
    LiczbaTermometrow = 0;
    if (pojazd == 0)
        return;
    // a vehicle without a device has no thermometers to ask for
    const std::int32_t sn = m_uslugi.snPojazdu(pojazd);
    QList<QByteArray> linie;
    // The serial number is tested first, so the server is not asked for a vehicle without one. A
    // non-zero result of the query means failure.
    if (sn <= 0 || m_uslugi.termometry(sn, linie) != 0)
        return;
    const TTermometryPojazdu t = TermometryZOdpowiedzi(velmo::fromCp1250(linie.join("\r\n")));
    Termometry = t.Termometry;
    InfoTermometrow = t.Info;
    LiczbaTermometrow = t.Liczba;
}

void TNW_EdycjaZleceniaAlarmy::PokazTermometry()
{
    // Thermometers beyond the available rows are not shown; the limit also keeps the index inside
    // m_wiersze.
    const int n = std::min<int>(int(InfoTermometrow.size()), kMaksTermometrow);
    for (int k = 1; k <= n; ++k) {
        const Wiersz &w = m_wiersze[std::size_t(k - 1)];
        const TTempInfo &t = InfoTermometrow[std::size_t(k - 1)];
        if (w.NameLbl)
            w.NameLbl->setText(t.Name);
        if (w.MinSE)
            w.MinSE->setValue(t.Min);
        if (w.MaxSE)
            w.MaxSE->setValue(t.Max);
    }
}

// Bit mask of the vehicle's door inputs, 0 when there is no vehicle. The qualified call is needed
// because this method's name hides the free function, which asks for input numbers by name.
std::uint32_t TNW_EdycjaZleceniaAlarmy::MaskaDrzwi(std::int32_t pojazd) const
{
    if (pojazd == 0)
        return 0;
    return velmo::zlecenia::MaskaDrzwi(
            [&](const QString &nazwa) { return m_uslugi.numerWejscia(pojazd, nazwa); });
}

void TNW_EdycjaZleceniaAlarmy::PojazdZmieniony()
{
    WczytajTermometry(m_logika.Zlecenie.VehicleId);
    PokazTermometry();
    WlaczAlarmy();
}

// --- enabling and showing ---

void TNW_EdycjaZleceniaAlarmy::UstawKontrolkiTemperatur()
{
    const bool sa = LiczbaTermometrow > 0;
    for (QWidget *w :
         std::initializer_list<QWidget *>{m_rozdzielaj, m_min, m_max, m_zapisz, m_usun})
        wlaczKontrolke(w, sa);
    // With two thermometers rows 1 and 2 are visible and the later ones hidden.
    for (int k = 1; k <= kMaksTermometrow; ++k) {
        const Wiersz &w = m_wiersze[std::size_t(k - 1)];
        for (QWidget *c : std::initializer_list<QWidget *>{w.NameLbl, w.Chk, w.MinLbl, w.MinSE,
                                                           w.MaxLbl, w.MaxSE})
            pokazKontrolke(c, LiczbaTermometrow >= k);
    }
    // A checked box means separate limits per thermometer, hence the negation: the parameter asks
    // for common limits.
    UstawTrybTemperatur(!(m_rozdzielaj && m_rozdzielaj->isChecked()));
    if (!saEtapy()) {
        for (QWidget *w : std::initializer_list<QWidget *>{m_rozdzielaj, m_min, m_max, m_zapisz})
            wlaczKontrolke(w, false);
        for (const Wiersz &w : m_wiersze)
            for (QWidget *c : std::initializer_list<QWidget *>{w.Chk, w.MinSE, w.MaxSE})
                wlaczKontrolke(c, false);
    }
}

// Common and separate limits exclude each other. With two thermometers and one stage, true enables
// the common pair and disables all rows, false does the reverse.
void TNW_EdycjaZleceniaAlarmy::UstawTrybTemperatur(bool wspolne)
{
    // nothing is enabled without thermometers or stages: the limits would have nowhere to go
    const bool dostepne = LiczbaTermometrow > 0 && saEtapy();
    wlaczKontrolke(m_min, dostepne && wspolne);
    wlaczKontrolke(m_max, dostepne && wspolne);
    for (const Wiersz &w : m_wiersze)
        for (QWidget *c : std::initializer_list<QWidget *>{w.Chk, w.MinSE, w.MaxSE})
            wlaczKontrolke(c, dostepne && !wspolne);
}

void TNW_EdycjaZleceniaAlarmy::WlaczAlarmDrzwi(bool on)
{
    wlaczKontrolke(m_drzwi, on && saEtapy());
}

void TNW_EdycjaZleceniaAlarmy::WlaczAlarmy()
{
    // A zero mask means the vehicle has no door input, so there is nothing the door alarm could
    // watch.
    WlaczAlarmDrzwi(MaskaDrzwi(m_logika.Zlecenie.VehicleId) != 0);
    UstawKontrolkiTemperatur();
}

// --- the current stage ---

void TNW_EdycjaZleceniaAlarmy::PokazAlarmDrzwi()
{
    const TNW_CommisionStage *s = m_logika.BiezacyEtap;
    if (!s || !m_drzwi)
        return;
    // setChecked emits toggled at once, and without the flag the door handler would write the
    // alarm being shown back into the stage.
    m_pokazywanie = true;
    m_drzwi->setChecked(!s->LineInAlarms.empty());
    m_pokazywanie = false;
}

void TNW_EdycjaZleceniaAlarmy::PokazAlarmyTemperatur()
{
    const TNW_CommisionStage *s = m_logika.BiezacyEtap;
    if (!s)
        return;
    m_pokazywanie = true;
    if (m_rozdzielaj)
        m_rozdzielaj->setChecked(true);
    // Called directly because toggled is not emitted when the box was already checked. It must
    // precede the rows, whose own toggled handlers then adjust their limit fields.
    UstawTrybTemperatur(false);
    const std::size_t n = std::min(s->TempAlarms.size(), m_wiersze.size());
    for (std::size_t k = 0; k < n; ++k) {
        const TTempAlarm &a = s->TempAlarms[k];
        const Wiersz &w = m_wiersze[k];
        if (w.Chk)
            w.Chk->setChecked(a.Enabled);
        if (w.MinSE)
            w.MinSE->setValue(a.MinTemp);
        if (w.MaxSE)
            w.MaxSE->setValue(a.MaxTemp);
    }
    m_pokazywanie = false;
}

void TNW_EdycjaZleceniaAlarmy::WyczyscAlarmDrzwi()
{
    if (!m_drzwi)
        return;
    m_pokazywanie = true;
    m_drzwi->setChecked(false);
    m_pokazywanie = false;
}

void TNW_EdycjaZleceniaAlarmy::WyczyscAlarmyTemperatur()
{
    m_pokazywanie = true;
    if (m_rozdzielaj)
        m_rozdzielaj->setChecked(false);
    UstawTrybTemperatur(true);
    m_pokazywanie = false;
}

// Snapshot of the controls for the storing function. A missing row checkbox counts as checked and
// a missing limit field as 0.
TKontrolkiTemperatur TNW_EdycjaZleceniaAlarmy::kontrolki() const
{
    TKontrolkiTemperatur k;
    k.Rozdzielaj = m_rozdzielaj && m_rozdzielaj->isChecked();
    k.Min = m_min ? m_min->value() : 0;
    k.Max = m_max ? m_max->value() : 0;
    for (std::size_t i = 0; i < m_wiersze.size(); ++i) {
        const Wiersz &w = m_wiersze[i];
        k.Wiersze[i] = {w.Chk ? w.Chk->isChecked() : true, w.MinSE ? w.MinSE->value() : 0,
                        w.MaxSE ? w.MaxSE->value() : 0};
    }
    return k;
}

void TNW_EdycjaZleceniaAlarmy::ZapiszAlarmyTemperatur()
{
    if (TNW_CommisionStage *s = m_logika.BiezacyEtap)
        velmo::zlecenia::ZapiszAlarmyTemperatur(*s, Termometry, LiczbaTermometrow, kontrolki());
}

void TNW_EdycjaZleceniaAlarmy::UsunAlarmyEtapow()
{
    velmo::zlecenia::UsunAlarmyEtapow(m_logika.Zlecenie);
}

TWynikAlarmow TNW_EdycjaZleceniaAlarmy::WyslijAlarmy()
{
    const std::unique_ptr<TOBXML_StrefyPobytu> tabela = m_uslugi.tabelaStref();
    // The table is loaded before sending because the free function receives it to work with; the
    // table lives only for this call.
    tabela->WczytajAktualne();
    const std::int32_t sn = m_uslugi.snPojazdu(m_logika.Zlecenie.VehicleId);
    return velmo::zlecenia::WyslijAlarmy(m_logika.Zlecenie, sn, *tabela, m_uslugi.nazwaObszaru);
}

// --- handlers ---

void TNW_EdycjaZleceniaAlarmy::OpenDoorAlarmChkPropertiesChange()
{
    TNW_CommisionStage *s = m_logika.BiezacyEtap;
    // Leaves the stage untouched while controls are being filled, so only a change made outside
    // loading reaches its alarms.
    if (wczytywanie() || !s || !m_drzwi)
        return;
    ZmienAlarmDrzwi(*s, m_drzwi->isChecked(), MaskaDrzwi(m_logika.Zlecenie.VehicleId));
}

// Needs no loading check, since it changes only which controls are enabled and no stage data.
void TNW_EdycjaZleceniaAlarmy::GlobalTempAlarmsChkPropertiesChange()
{
    UstawTrybTemperatur(!(m_rozdzielaj && m_rozdzielaj->isChecked()));
}

void TNW_EdycjaZleceniaAlarmy::TempChkPropertiesChange(int k)
{
    const Wiersz &w = m_wiersze[std::size_t(k - 1)];
    const bool on = w.Chk && w.Chk->isChecked();
    wlaczKontrolke(w.MinSE, on);
    wlaczKontrolke(w.MaxSE, on);
}

// Affects the current stage alone, whereas UsunAlarmyEtapow passes on the whole order.
void TNW_EdycjaZleceniaAlarmy::ClearTempAlarmsBtnClick()
{
    if (TNW_CommisionStage *s = m_logika.BiezacyEtap)
        s->ClearTempAlarms();
}
