/*
 * Fills a dialog with one vehicle's limits, fuel counter scale and thermometer ranges, and writes
 * them back to that vehicle or to a picked group. The constructor builds the widgets and puts
 * default functions into uslugi, so a caller can replace them before UstawSN does the reading.
 * UstawSN also keeps SN, KS21 and Zakresy as read, and ZapiszClick needs these to address the
 * vehicle, carry the word over and notice changed ranges, so UstawSN must come first. Both saves
 * take the current texts through Limity and WpisaneZakresy. A status of 200 means success; 0
 * stands for a service that is not there.
 */
#include "fleet/ui/UstawieniaPojazdu.h"

#include "fleet/UstawieniaKodowanie.h"
#include "platform/UiServices.h"
#include "server/DostepXML.h"
#include "server/NWPomocniczeSrv.h"
#include "server/WarstwaBaz.h"
#include "shell/ParametryFunkcjonalnosci.h"
#include "shell/ui/WyborPojazdow2.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

namespace uk = UstawieniaKodowanie;
namespace fl = velmo::flota;

namespace {

// Asked about by the default prawoEdycji; the answer decides in UstawSN which groups and buttons
// can be used.
constexpr int kUpFunkcjaPojazdyEd = 51;

// No validator is set, so the field accepts any text; the conversion to a number waits until
// upLiczba reads it.
QLineEdit *upPoleLiczby(QWidget *rodzic, int szerokosc = 70)
{
    auto *e = new QLineEdit(rodzic);
    e->setAlignment(Qt::AlignRight);
    e->setFixedWidth(szerokosc);
    return e;
}

// A typed whole number; 0 when the text does not read as one.
std::int32_t upLiczba(const QLineEdit *e)
{
    bool ok = false;
    // " 90 " gives 90 and "-25" gives -25, while "8.5", an empty text or a number too big for an
    // int gives 0. A cleared limit is therefore sent as 0, not left out.
    const int v = e->text().trimmed().toInt(&ok);
    return ok ? v : 0;
}

// The layout and the label have no parent here; they get one when the caller adds the layout to
// the form of a group box, so the result must not be dropped. The stretch keeps the unit next to
// the field.
QHBoxLayout *upZJednostka(QLineEdit *e, const QString &jednostka)
{
    auto *h = new QHBoxLayout;
    h->addWidget(e);
    h->addWidget(new QLabel(jednostka));
    h->addStretch(1);
    return h;
}

} // namespace

// Reads nothing from the server: the fields stay empty until UstawSN.
TOEdycjaPojazdu_DefParams1::TOEdycjaPojazdu_DefParams1(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Edycja ustawień pojazdu"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    gAlarmowe = new QGroupBox(QStringLiteral("Ustawienia alarmowe: "), this);
    eMaxV = upPoleLiczby(gAlarmowe);
    eMaxTemp = upPoleLiczby(gAlarmowe);
    eMinTemp = upPoleLiczby(gAlarmowe);
    auto *fa = new QFormLayout(gAlarmowe);
    fa->addRow(QStringLiteral("Maksymalna prędkość:"), upZJednostka(eMaxV, QStringLiteral("km/h")));
    fa->addRow(QStringLiteral("Maksymalna temperatura:"),
               upZJednostka(eMaxTemp, QStringLiteral("°C")));
    fa->addRow(QStringLiteral("Minimalna temperatura:"),
               upZJednostka(eMinTemp, QStringLiteral("°C")));

    gObroty = new QGroupBox(QStringLiteral("Parametry obrotów silnika: "), this);
    eRPMJal = upPoleLiczby(gObroty);
    eRPML = upPoleLiczby(gObroty);
    eRPMH = upPoleLiczby(gObroty);
    eMaxRPM = upPoleLiczby(gObroty);
    auto *fo = new QFormLayout(gObroty);
    fo->addRow(QStringLiteral("Jałowe"), upZJednostka(eRPMJal, QStringLiteral("obr/min")));
    fo->addRow(QStringLiteral("Niskie"), upZJednostka(eRPML, QStringLiteral("obr/min")));
    // the optimal range lies between the low and the high threshold
    fo->addRow(new QLabel(QStringLiteral("Optymalne"), gObroty));
    fo->addRow(QStringLiteral("Wysokie"), upZJednostka(eRPMH, QStringLiteral("obr/min")));
    fo->addRow(QStringLiteral("Alarmowe"), upZJednostka(eMaxRPM, QStringLiteral("obr/min")));

    cbGrup1 = new QCheckBox(QStringLiteral("Zapis grupowy"), this);

    gSkala = new QGroupBox(QStringLiteral("Skalowanie licznika paliwa: "), this);
    eLPalSkala = upPoleLiczby(gSkala, 100);
    auto *hs = new QHBoxLayout(gSkala);
    hs->addWidget(eLPalSkala);
    hs->addWidget(new QLabel(QStringLiteral("L/kwant"), gSkala));
    hs->addStretch(1);

    gTermometry = new QGroupBox(QStringLiteral("Termometry"), this);
    auto *gt = new QGridLayout(gTermometry);
    gt->addWidget(new QLabel(QStringLiteral("Min"), gTermometry), 0, 2, Qt::AlignHCenter);
    gt->addWidget(new QLabel(QStringLiteral("Max"), gTermometry), 0, 3, Qt::AlignHCenter);
    // Row 0 holds the headings, so thermometer n sits in grid row n + 1 and the last one in row 6,
    // which leaves row 7 for the check box. The same n indexes the names and the pairs in Zakresy.
    for (int n = 0; n < 6; ++n) {
        gt->addWidget(new QLabel(QStringLiteral("Termometr %1").arg(n + 1), gTermometry), n + 1, 0);
        eTN[std::size_t(n)] = new QLineEdit(gTermometry);
        eTN[std::size_t(n)]->setReadOnly(true);
        // a read-only name looks like one, not like a field to type into
        QPalette pal = eTN[std::size_t(n)]->palette();
        pal.setColor(QPalette::Base, pal.color(QPalette::Window));
        eTN[std::size_t(n)]->setPalette(pal);
        // Keeps Tab moving between the Min and Max fields without stopping at the names.
        eTN[std::size_t(n)]->setFocusPolicy(Qt::NoFocus);
        eTN[std::size_t(n)]->setMinimumWidth(130);
        eTMin[std::size_t(n)] = upPoleLiczby(gTermometry, 55);
        eTMax[std::size_t(n)] = upPoleLiczby(gTermometry, 55);
        gt->addWidget(eTN[std::size_t(n)], n + 1, 1);
        gt->addWidget(eTMin[std::size_t(n)], n + 1, 2);
        gt->addWidget(eTMax[std::size_t(n)], n + 1, 3);
    }
    cbGrupTermom = new QCheckBox(QStringLiteral("Zapis grupowy"), gTermometry);
    gt->addWidget(cbGrupTermom, 7, 0, 1, 4);
    gt->setColumnStretch(1, 1);

    bZapisz = new QPushButton(QStringLiteral("Zapisz ustawienia"), this);
    bZapiszInnym = new QPushButton(QStringLiteral("Zapisz innym"), this);
    auto *bAnuluj = new QPushButton(QStringLiteral("Anuluj"), this);
    connect(bZapisz, &QPushButton::clicked, this, &TOEdycjaPojazdu_DefParams1::ZapiszClick);
    connect(bZapiszInnym, &QPushButton::clicked, this,
            &TOEdycjaPojazdu_DefParams1::ZapiszInnymClick);
    // Cancelling only closes the dialog; ranges or limits already sent by an earlier press are not
    // taken back.
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);

    auto *lewa = new QVBoxLayout;
    lewa->addWidget(gAlarmowe);
    lewa->addWidget(gObroty);
    // Placed below the two groups whose values the group save sends and above the scale, which it
    // leaves out.
    lewa->addWidget(cbGrup1);
    lewa->addWidget(gSkala);
    lewa->addStretch(1);
    auto *prawa = new QVBoxLayout;
    prawa->addWidget(gTermometry);
    prawa->addStretch(1);
    auto *srodek = new QHBoxLayout;
    srodek->addLayout(lewa);
    srodek->addLayout(prawa, 1);
    auto *dol = new QHBoxLayout;
    dol->addWidget(bZapiszInnym);
    dol->addStretch(1);
    dol->addWidget(bZapisz);
    dol->addWidget(bAnuluj);
    auto *l = new QVBoxLayout(this);
    l->addLayout(srodek);
    l->addSpacing(4);
    l->addLayout(dol);

    uslugi.prawoEdycji = [] {
        return velmo::CzyFunkcjaAktywna(kUpFunkcjaPojazdyEd);
    };
    // The global is looked up at each call, not when the dialog is built. Without it the answer is
    // 0, which the caller handles like any failed read.
    uslugi.pobierzUstawienia = [](std::int32_t sn, QByteArray &odpowiedz) {
        return ODostepXML ? ODostepXML->PobierzUstawieniaPojazdu(sn, odpowiedz) : 0;
    };
    uslugi.nazwyTermometrow = [](std::int32_t sn, QStringList &nazwy) {
        return NWPomocniczeSrv::NazwyTermometrow(sn, nazwy);
    };
    uslugi.pobierzZakresy = [](std::int32_t sn, fl::TZakresyTermometrow &zakresy) {
        return NWPomocniczeSrv::ZakresyTermometrow(sn, zakresy);
    };
    uslugi.zapiszZakresy = [](const QByteArrayList &linie) {
        return NWPomocniczeSrv::ZapiszZakresyTermometrow(linie);
    };
    uslugi.zapiszUstawienia = [](QByteArrayView sn, const fl::TLimityUstawien &lim,
                                 std::int32_t ks21, bool bezKS21) {
        if (!ODostepXML)
            return 0;
        // The braces zero the whole set, and only slots 0, 1, 2 and 6 are filled below. The slot
        // order is not the order of the fields in TLimityUstawien, and the three engine speed
        // thresholds travel as separate arguments.
        TLimityPojazdu limity{};
        limity[0] = lim.maxTemp;
        limity[1] = lim.minTemp;
        limity[2] = lim.maxRPM;
        limity[6] = lim.maxV;
        return ODostepXML->ZapiszUstawieniaPojazdu(sn, limity, lim.rpmJalowe, lim.rpmNiskie,
                                                   lim.rpmWysokie, ks21, bezKS21);
    };
    uslugi.wybierzPojazdy = [](const std::vector<std::int32_t> &obecne) {
        return velmo::wybierzPojazdyWspolne(obecne);
    };
}

void TOEdycjaPojazdu_DefParams1::Otworz(QWidget *parent, std::int32_t sn)
{
    // The dialog lives on the stack, so exec must finish before it goes out of scope. UstawSN runs
    // first so that the fields are filled when the window appears. The result of exec is dropped:
    // the caller does not learn whether anything was saved.
    TOEdycjaPojazdu_DefParams1 d(parent);
    d.UstawSN(sn);
    d.exec();
}

// Can be called again for another vehicle, since it overwrites every value and field left from the
// previous one.
void TOEdycjaPojazdu_DefParams1::UstawSN(std::int32_t sn)
{
    SN = sn;

    // 1. the limits and the KS21 word; a failed read leaves everything at 0
    QByteArray odpowiedz;
    const int sU = uslugi.pobierzUstawienia ? uslugi.pobierzUstawienia(sn, odpowiedz) : 0;
    const fl::TUstawieniaPojazdu u
            = sU == 200 ? fl::UstawieniaZOdpowiedzi(odpowiedz) : fl::TUstawieniaPojazdu{};
    eMaxV->setText(QString::number(u.limity.maxV));
    eMaxRPM->setText(QString::number(u.limity.maxRPM));
    eMaxTemp->setText(QString::number(u.limity.maxTemp));
    eMinTemp->setText(QString::number(u.limity.minTemp));
    eRPMJal->setText(QString::number(u.limity.rpmJalowe));
    eRPML->setText(QString::number(u.limity.rpmNiskie));
    eRPMH->setText(QString::number(u.limity.rpmWysokie));
    // The field shows only the scale, so the whole word is kept; ZapiszClick gives it to
    // KS21ZSkala together with the typed text.
    KS21 = u.ks21;
    eLPalSkala->setText(uk::KS21SkalaTekst(KS21));

    // 2. the thermometer names: a named row is enabled, the others are emptied and disabled
    QStringList nazwy;
    const int sT = uslugi.nazwyTermometrow ? uslugi.nazwyTermometrow(sn, nazwy) : 0;
    for (int n = 0; n < 6; ++n) {
        // A failed read or a list shorter than six gives an empty name, which disables the row:
        // with two names rows 0 and 1 stay enabled and rows 2 to 5 do not. Names past the sixth
        // are ignored.
        const QString nazwa = sT == 200 && n < nazwy.size() ? nazwy[n] : QString();
        const std::size_t i = std::size_t(n);
        eTN[i]->setText(nazwa);
        eTMin[i]->clear();
        eTMax[i]->clear();
        const bool jest = !nazwa.isEmpty();
        eTN[i]->setEnabled(jest);
        eTMin[i]->setEnabled(jest);
        eTMax[i]->setEnabled(jest);
    }

    // 3. the ranges as read (all 0 when the read fails), shown in every row
    Zakresy.fill(0);
    // Read into a local first, so that values filled in before a failure do not reach Zakresy.
    fl::TZakresyTermometrow z{};
    if (uslugi.pobierzZakresy && uslugi.pobierzZakresy(sn, z) == 200)
        Zakresy = z;
    // Thermometer n has its minimum at 2n and its maximum at 2n + 1, so n = 2 uses 4 and 5.
    // Disabled rows are filled too, because WpisaneZakresy reads all six: a blank there would
    // count as 0 and look like a change to a stored range.
    for (std::size_t n = 0; n < 6; ++n) {
        eTMin[n]->setText(QString::number(Zakresy[n * 2]));
        eTMax[n]->setText(QString::number(Zakresy[n * 2 + 1]));
    }

    // 4. the editing right
    const bool prawo = uslugi.prawoEdycji && uslugi.prawoEdycji();
    // Disabling a group box disables the fields inside it, so their values can still be seen but
    // not edited. An unset prawoEdycji counts as no right.
    gAlarmowe->setEnabled(prawo);
    gSkala->setEnabled(prawo);
    gObroty->setEnabled(prawo);
    cbGrup1->setEnabled(prawo);
    bZapisz->setEnabled(prawo);
    bZapiszInnym->setEnabled(prawo);
}

// The fuel scale is not part of the result; ZapiszClick converts it separately.
fl::TLimityUstawien TOEdycjaPojazdu_DefParams1::Limity() const
{
    fl::TLimityUstawien l;
    l.maxV = upLiczba(eMaxV);
    l.maxRPM = upLiczba(eMaxRPM);
    l.maxTemp = upLiczba(eMaxTemp);
    l.minTemp = upLiczba(eMinTemp);
    l.rpmJalowe = upLiczba(eRPMJal);
    l.rpmNiskie = upLiczba(eRPML);
    l.rpmWysokie = upLiczba(eRPMH);
    return l;
}

// Uses the same min and max order as Zakresy, so the two arrays can be compared element by
// element.
fl::TZakresyTermometrow TOEdycjaPojazdu_DefParams1::WpisaneZakresy() const
{
    fl::TZakresyTermometrow z{};
    for (std::size_t n = 0; n < 6; ++n) {
        z[n * 2] = upLiczba(eTMin[n]);
        z[n * 2 + 1] = upLiczba(eTMax[n]);
    }
    return z;
}

void TOEdycjaPojazdu_DefParams1::ZapiszClick()
{
    const QByteArray sn = QByteArray::number(SN);
    // the ranges only when one of them was changed; their status is not reported
    const fl::TZakresyTermometrow wpisane = WpisaneZakresy();
    // The ranges go out before the limits, so a failure below does not undo them. Zakresy keeps
    // the values as read, and a second press sends the changed ranges again.
    if (fl::ZakresyDoWyslania(Zakresy, wpisane, false) && uslugi.zapiszZakresy)
        uslugi.zapiszZakresy(fl::LinieZapisuZakresow(sn, wpisane));

    const std::int32_t ks21 = uk::KS21ZSkala(KS21, eLPalSkala->text().toLatin1());
    velmo::ui().setBusyCursor(true);
    // The last argument, bezKS21, is false: this vehicle's own write includes the KS21 word.
    const int s = uslugi.zapiszUstawienia ? uslugi.zapiszUstawienia(sn, Limity(), ks21, false) : 0;
    // Restored before the message box, which would otherwise open under the busy cursor.
    velmo::ui().setBusyCursor(false);
    if (s != 200) {
        velmo::ui().showMessage(QStringLiteral("Wystąpił problem z zapisem: ") + QString::number(s),
                                QStringLiteral("Uwaga"), velmo::MessageKind::Warning);
        // Leaves the dialog open with the typed values, so the user can try again.
        return;
    }
    accept();
}

// Unlike ZapiszClick it never closes the dialog, so several groups can be served in turn.
void TOEdycjaPojazdu_DefParams1::ZapiszInnymClick()
{
    if (!cbGrup1->isChecked() && !cbGrupTermom->isChecked())
        return;
    std::vector<std::int32_t> obecne;
    // The picker works with vehicle ids while the dialog holds an SN, hence the lookup. If no
    // positive id is found, the picker starts with nothing marked.
    if (const std::int32_t id = OWarstwaBaz ? OWarstwaBaz->IdPojazdu(SN) : 0; id > 0)
        obecne.push_back(id);
    const auto wybor = uslugi.wybierzPojazdy ? uslugi.wybierzPojazdy(obecne) : std::nullopt;
    if (!wybor)
        return;
    // The same vehicles in two forms: numbers for the limits and text for the range lines. Both
    // are filled in one branch, and an id without a positive SN is left out of both.
    std::vector<std::int32_t> sny;
    QByteArrayList lista;
    for (const std::int32_t id : *wybor) {
        const std::int32_t sn = OWarstwaBaz ? OWarstwaBaz->SNPojazdu(id) : 0;
        if (sn > 0) {
            sny.push_back(sn);
            lista.push_back(QByteArray::number(sn));
        }
    }
    // Reached when nothing was picked or when no picked id has an SN.
    if (sny.empty())
        return;

    // The two check boxes work independently: a failed write of the limits is reported, but the
    // ranges are still sent below.
    if (cbGrup1->isChecked()) {
        velmo::ui().setBusyCursor(true);
        // The save function is handed over, so a replacement put into uslugi serves the group
        // write as well. The limits are read from the fields once for the whole group.
        const int s = fl::ZapiszLimityGrupowo(sny, Limity(), uslugi.zapiszUstawienia);
        velmo::ui().setBusyCursor(false);
        if (s == 200)
            velmo::ui().showMessage(QStringLiteral("Zapisano ustawienia wybranym pojazdom"),
                                    QStringLiteral("Wykonano"), velmo::MessageKind::Information);
        else
            velmo::ui().showMessage(QStringLiteral("Wystąpił problem z zapisem: ")
                                            + QString::number(s),
                                    QStringLiteral("Uwaga"), velmo::MessageKind::Warning);
    }
    // the ranges go to the group whether or not they were changed
    if (cbGrupTermom->isChecked() && uslugi.zapiszZakresy)
        uslugi.zapiszZakresy(fl::LinieZapisuZakresow(lista.join(','), WpisaneZakresy()));
}
