/*
 * Builds and runs the event editor with its own subject box, notification, service and recurrence
 * groups, on top of a stock calendar editor. Loading copies the event's named fields into the
 * controls, remembers the recurrence values in m_zaladowana and zeroes Flaga. After that, each
 * edit goes through a change handler that updates Flaga, judging recurrence values against the
 * remembered ones where it has them. Saving writes the controls back, stores Flaga as
 * ModificationFlag and adds newly typed subjects, phone numbers and addresses to the hint lists.
 * Wczytywanie is raised while the controls are being filled, so that loading does not count as
 * editing.
 */
#include "fleet/ui/TerminarzEdytorZdarzenia.h"

#include "core/RoboczeKomunikaty.h"
#include "fleet/SerieSerwisowe.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace velmo;
using namespace velmo::kalendarz;
using namespace velmo::terminarz;

namespace {

// Makes a narrow, right-aligned field for a number. It has no validator, so any text can be typed;
// the check comes later, when editingFinished calls ValidateIntValue or the cost check.
QLineEdit *tedLiczba(QWidget *p)
{
    auto *e = new QLineEdit(p);
    e->setMinimumWidth(80);
    e->setMaximumWidth(100);
    e->setAlignment(Qt::AlignRight);
    return e;
}

// Keeps "no value" apart from zero: an invalid QVariant gives an empty field, while a stored 0
// shows as "0".
QString tedTekstLiczby(const QVariant &v)
{
    return v.isValid() ? QString::number(v.toInt()) : QString();
}

} // namespace

// The order matters here: the controls are built first, then given their defaults and hint lists,
// and only then connected. The initial setValue, setCurrentIndex and addItems calls therefore
// reach no change handler and leave Flaga alone.
TOTerminarzEdytorZdarzenia::TOTerminarzEdytorZdarzenia(TKalendarzMagazyn &m, TZdarzenie &z,
                                                       bool nowe, QWidget *parent)
    : TKalendarzEdytorZdarzenia(m, z, nowe, parent)
    , ListaTematow(programPath(PlikTematow()))
    , ListaTelefonow(programPath(PlikTelefonow()))
    , ListaEmaili(programPath(PlikEmaili()))
{
    setWindowTitle(QStringLiteral("Edycja zdarzenia"));
    // the stock subject, location and all-day box give way to the program's own
    eTemat->hide();
    eMiejsce->hide();
    lMiejsce->hide();
    cbCalyDzien->hide();
    SubjectCbx = new QComboBox(WierszTematu);
    SubjectCbx->setEditable(true);
    // With NoInsert, pressing Enter does not add the typed text to the drop-down. New entries come
    // in only through ZapiszWartosci, which also puts them in the hint list.
    SubjectCbx->setInsertPolicy(QComboBox::NoInsert);
    // replaceWidget takes eTemat out of the layout and returns the old layout item, which the
    // caller must delete. The line edit itself survives, hidden, and ZapiszWartosci still writes
    // to it.
    delete WierszTematu->layout()->replaceWidget(eTemat, SubjectCbx);

    auto *przyp = new QGroupBox(QStringLiteral("Powiadomienia"), this);
    auto *gp = new QGridLayout(przyp);
    HoursTextEdit = tedLiczba(przyp);
    DistTextEdit = tedLiczba(przyp);
    PowMhTextEdit = tedLiczba(przyp);
    const std::pair<QLineEdit *, const char *> wiersze[] = {
            {HoursTextEdit, "h przed terminem"},
            {DistTextEdit, "km przed stanem licznika"},
            {PowMhTextEdit, "przed stanem motogodzin"}};
    // Columns 0 to 2 hold these three threshold rows; the SMS and e-mail controls share the first
    // two rows in columns 3 to 5.
    for (int i = 0; i < 3; ++i) {
        gp->addWidget(new QLabel(QStringLiteral("Powiadamiaj"), przyp), i, 0);
        gp->addWidget(wiersze[i].first, i, 1);
        gp->addWidget(new QLabel(QString::fromUtf8(wiersze[i].second), przyp), i, 2);
    }
    ReminderSMSChx = new QCheckBox(QStringLiteral("Powiadom SMS na tel."), przyp);
    PhoneCbx = new QComboBox(przyp);
    PhoneCbx->setEditable(true);
    ReceivedSMSChx = new QCheckBox(QStringLiteral("Powiadomiono"), przyp);
    ReminderEmailChx = new QCheckBox(QStringLiteral("Powiadom emailem na adres"), przyp);
    EmailCbx = new QComboBox(przyp);
    EmailCbx->setEditable(true);
    ReceivedEmailChx = new QCheckBox(QStringLiteral("Powiadomiono"), przyp);
    for (QComboBox *c : {PhoneCbx, EmailCbx}) {
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setMinimumWidth(190);
    }
    gp->addWidget(ReminderSMSChx, 0, 3);
    gp->addWidget(PhoneCbx, 0, 4);
    gp->addWidget(ReceivedSMSChx, 0, 5);
    gp->addWidget(ReminderEmailChx, 1, 3);
    gp->addWidget(EmailCbx, 1, 4);
    gp->addWidget(ReceivedEmailChx, 1, 5);
    gp->setColumnStretch(4, 1);

    auto *usl = new QGroupBox(QStringLiteral("Dane usługi"), this);
    auto *gu = new QHBoxLayout(usl);
    DistValueTextEdit = tedLiczba(usl);
    mhTextEdit = tedLiczba(usl);
    CostTextEdit = tedLiczba(usl);
    CostTypeCbx = new QComboBox(usl);
    // PLN must stay first: WczytajWartosci falls back to index 0 when the stored currency is not
    // in the list.
    CostTypeCbx->addItems({QStringLiteral("PLN"), QStringLiteral("EUR"), QStringLiteral("USD")});
    ServiceDoneChx = new QCheckBox(QStringLiteral("Usługa została wykonana"), usl);
    gu->addWidget(new QLabel(QStringLiteral("Licznik wykonania"), usl));
    gu->addWidget(DistValueTextEdit);
    gu->addWidget(new QLabel(QStringLiteral("Motogodziny"), usl));
    gu->addWidget(mhTextEdit);
    gu->addWidget(new QLabel(QStringLiteral("Koszt usługi"), usl));
    gu->addWidget(CostTextEdit);
    gu->addWidget(CostTypeCbx);
    gu->addStretch(1);
    gu->addWidget(ServiceDoneChx);

    auto *cyk = new QGroupBox(QStringLiteral("Powtarzanie"), this);
    auto *gc = new QGridLayout(cyk);
    ReccurrenceChk = new QCheckBox(QStringLiteral("Zdarzenie powtarzalne"), cyk);
    GroupStartDateEdit = new QDateEdit(cyk);
    GroupEndDateEdit = new QDateEdit(cyk);
    for (QDateEdit *e : {GroupStartDateEdit, GroupEndDateEdit}) {
        e->setCalendarPopup(true);
        e->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    }
    CountSpinEdit = new QSpinBox(cyk);
    // The spin box clamps to this range, so the count handed to PakujKrok when saving is at least
    // 1 and at most 999.
    CountSpinEdit->setRange(1, 999);
    CountSpinEdit->setValue(1);
    TimeIntervalCbx = new QComboBox(cyk);
    // The index, not the text, is packed into Interval_time by PakujKrok and set again from
    // JednostkaZKroku. Changing the order of these items would change the meaning of steps already
    // saved.
    TimeIntervalCbx->addItems(
            {QStringLiteral("Dni"), QStringLiteral("Tygodnie"), QStringLiteral("Miesiące")});
    TimeIntervalCbx->setCurrentIndex(2);
    LkmTextEdit = tedLiczba(cyk);
    MhValueTextEdit = tedLiczba(cyk);
    FinishLkmTextEdit = tedLiczba(cyk);
    FinishMhTextEdit = tedLiczba(cyk);
    gc->addWidget(ReccurrenceChk, 0, 0, 1, 2);
    gc->addWidget(new QLabel(QStringLiteral("Początek"), cyk), 0, 2);
    gc->addWidget(GroupStartDateEdit, 0, 3);
    gc->addWidget(new QLabel(QStringLiteral("Koniec"), cyk), 0, 4);
    gc->addWidget(GroupEndDateEdit, 0, 5);
    gc->addWidget(new QLabel(QStringLiteral("Powtarzaj co"), cyk), 1, 0);
    gc->addWidget(CountSpinEdit, 1, 1);
    gc->addWidget(TimeIntervalCbx, 1, 2);
    gc->addWidget(new QLabel(QStringLiteral("Powtarzaj co"), cyk), 2, 0);
    gc->addWidget(LkmTextEdit, 2, 1);
    gc->addWidget(new QLabel(QStringLiteral("km"), cyk), 2, 2);
    gc->addWidget(new QLabel(QStringLiteral("do"), cyk), 2, 3);
    gc->addWidget(FinishLkmTextEdit, 2, 4);
    gc->addWidget(new QLabel(QStringLiteral("Powtarzaj co"), cyk), 3, 0);
    gc->addWidget(MhValueTextEdit, 3, 1);
    gc->addWidget(new QLabel(QStringLiteral("mth"), cyk), 3, 2);
    gc->addWidget(new QLabel(QStringLiteral("do"), cyk), 3, 3);
    gc->addWidget(FinishMhTextEdit, 3, 4);
    // Column 6 holds nothing and takes the spare width, which keeps the fields together on the
    // left.
    gc->setColumnStretch(6, 1);

    // All three groups go in at the same index, and each insertion pushes the earlier ones down.
    // On screen the order is thus the reverse of the calls: notifications, service data,
    // recurrence.
    Uklad->insertWidget(MiejsceGrup, cyk);
    Uklad->insertWidget(MiejsceGrup, usl);
    Uklad->insertWidget(MiejsceGrup, przyp);

    // the auto-complete lists
    const std::pair<TListaPodpowiedzi *, QComboBox *> listy[] = {
            {&ListaTematow, SubjectCbx}, {&ListaTelefonow, PhoneCbx}, {&ListaEmaili, EmailCbx}};
    for (const auto &[l, c] : listy) {
        l->Wczytaj();
        c->addItems(l->Pozycje());
        // Adding items to an empty combo box selects the first one. Index -1 takes that back, so
        // no hint appears as if it had been entered.
        c->setCurrentIndex(-1);
    }

    // change handlers
    const auto wspolna = [this] { zmianaWspolna(); };
    // For an editable combo box this signal comes both from typing and from picking an entry, so
    // one connection covers the two.
    connect(SubjectCbx, &QComboBox::editTextChanged, this, wspolna);
    connect(cbEtykieta, &QComboBox::currentIndexChanged, this, wspolna);
    for (QLineEdit *e : {DistValueTextEdit, mhTextEdit, CostTextEdit, HoursTextEdit,
                         DistTextEdit, PowMhTextEdit})
        connect(e, &QLineEdit::textChanged, this, wspolna);
    connect(CostTypeCbx, &QComboBox::currentIndexChanged, this, wspolna);
    connect(PhoneCbx, &QComboBox::editTextChanged, this, wspolna);
    connect(EmailCbx, &QComboBox::editTextChanged, this, wspolna);
    for (QCheckBox *c : {ReminderSMSChx, ReminderEmailChx, ReceivedSMSChx, ReceivedEmailChx,
                         ServiceDoneChx})
        connect(c, &QCheckBox::toggled, this, wspolna);
    // A change of unit sets the step flag outright, with no comparison. The count, km and
    // engine-hour handlers below instead pass the new value together with the loaded one to
    // FlagaKroku.
    connect(TimeIntervalCbx, &QComboBox::currentIndexChanged, this, [this] {
        if (pominZmiane())
            return;
        DodajFlageModyfikacji(serie::kKrokSerii);
        OznaczZmiane();
    });
    connect(CountSpinEdit, &QSpinBox::valueChanged, this, [this](int v) {
        if (pominZmiane())
            return;
        // Flaga is replaced by the result, not just added to, so the current flags have to be
        // passed in as well.
        Flaga = FlagaKroku(Flaga, v, m_zaladowana.Ilosc);
        OznaczZmiane();
    });
    connect(LkmTextEdit, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (pominZmiane())
            return;
        Flaga = FlagaKroku(Flaga, LiczbaPola(t), m_zaladowana.Interval_lkm);
        OznaczZmiane();
    });
    connect(MhValueTextEdit, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (pominZmiane())
            return;
        Flaga = FlagaKroku(Flaga, LiczbaPola(t), m_zaladowana.Interval_mh);
        OznaczZmiane();
    });
    // The end of the series has flag functions of its own, one each for date, km and engine hours.
    // They receive the whole of m_zaladowana, not a single loaded value.
    connect(GroupEndDateEdit, &QDateEdit::dateChanged, this, [this](const QDate &d) {
        if (pominZmiane())
            return;
        Flaga = FlagaKonca(Flaga, fromQDate(d), m_zaladowana);
        OznaczZmiane();
    });
    connect(FinishLkmTextEdit, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (pominZmiane())
            return;
        Flaga = FlagaFinishLkm(Flaga, LiczbaPola(t), m_zaladowana);
        OznaczZmiane();
    });
    connect(FinishMhTextEdit, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (pominZmiane())
            return;
        Flaga = FlagaFinishMh(Flaga, LiczbaPola(t), m_zaladowana);
        OznaczZmiane();
    });
    // Only Wczytywanie is tested here, unlike in the other handlers, which ask pominZmiane().
    connect(ReccurrenceChk, &QCheckBox::toggled, this, [this](bool on) {
        if (Wczytywanie)
            return;
        UstawDostepnoscCyklu();
        // A new event gets a suggested series of three years from its start: 2026-03-10 gives an
        // end of 2029-03-10. From 29 February, addYears falls back to 28 February if the target
        // year is not a leap year. An existing event keeps the dates set by WczytajWartosci.
        if (on && CzyNoweZdarzenie()) {
            const QDate d = toQDateTime(fromQDateTime(ePoczatek->dateTime())).date();
            GroupStartDateEdit->setDate(d);
            // When this changes the date, it also fires dateChanged, so the end-date handler runs
            // before the OznaczZmiane() below.
            GroupEndDateEdit->setDate(d.addYears(3));
        }
        OznaczZmiane();
    });
    // the validations, also on Enter
    for (QLineEdit *e : {HoursTextEdit, DistTextEdit, PowMhTextEdit, DistValueTextEdit, mhTextEdit,
                         LkmTextEdit, MhValueTextEdit, FinishLkmTextEdit, FinishMhTextEdit})
        connect(e, &QLineEdit::editingFinished, this, [this, e] { ValidateIntValue(e); });
    // The cost has its own check because it is tested with CzyKoszt, not as a whole number.
    connect(CostTextEdit, &QLineEdit::editingFinished, this,
            [this] { CostTextEditPropertiesValidate(); });
    resize(760, 520);
}

// Goes by the event's XID field, where 0 means new, and not by the "nowe" argument of the
// constructor.
bool TOTerminarzEdytorZdarzenia::CzyNoweZdarzenie() const
{
    return Zdarzenie().PoleInt(QStringLiteral("XID")) == 0;
}

// Shared handler for the subject, label, notification and service controls. They all raise the
// same kPolaWspolne flag, so Flaga does not tell which of them was edited.
void TOTerminarzEdytorZdarzenia::zmianaWspolna()
{
    if (pominZmiane())
        return;
    DodajFlageModyfikacji(serie::kPolaWspolne);
    OznaczZmiane();
}

// Called on every user toggle and explicitly from WczytajWartosci. Disabling the controls does not
// clear them, so unticking and ticking the box again brings back the same values.
void TOTerminarzEdytorZdarzenia::UstawDostepnoscCyklu()
{
    const bool on = ReccurrenceChk->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{
                 GroupStartDateEdit, GroupEndDateEdit, TimeIntervalCbx, CountSpinEdit,
                 LkmTextEdit, MhValueTextEdit, FinishLkmTextEdit, FinishMhTextEdit})
        w->setEnabled(on);
}

// Marks the field with a red border and shows a message, but leaves the text as typed. The next
// successful check removes the border by setting an empty style sheet. The editingFinished
// connections ignore the returned value.
bool TOTerminarzEdytorZdarzenia::ValidateIntValue(QLineEdit *e)
{
    const bool ok = CzyLiczbaCalkowita(e->text());
    e->setStyleSheet(ok ? QString() : QStringLiteral("QLineEdit { border: 1px solid #c00000; }"));
    if (!ok)
        ui().showMessage(TekstNieCalkowita(e->text()), QString(), MessageKind::Error);
    return ok;
}

// Same marking and message as ValidateIntValue, but with the cost test and its own message text.
bool TOTerminarzEdytorZdarzenia::CostTextEditPropertiesValidate()
{
    const bool ok = CzyKoszt(CostTextEdit->text());
    CostTextEdit->setStyleSheet(ok ? QString()
                                   : QStringLiteral("QLineEdit { border: 1px solid #c00000; }"));
    if (!ok)
        ui().showMessage(TekstNieLiczba(CostTextEdit->text()), QString(), MessageKind::Error);
    return ok;
}

// Fills the controls from the event and sets the starting point for change tracking. The base
// class loads first; the flag is then raised for the fields added here.
void TOTerminarzEdytorZdarzenia::WczytajWartosci()
{
    TKalendarzEdytorZdarzenia::WczytajWartosci();
    Wczytywanie = true;
    const TZdarzenie &z = Zdarzenie();
    SubjectCbx->setEditText(z.Temat);
    HoursTextEdit->setText(tedTekstLiczby(z.Pole(QStringLiteral("CzasPowiad"))));
    DistTextEdit->setText(tedTekstLiczby(z.Pole(QStringLiteral("LicznikPowiad"))));
    PowMhTextEdit->setText(tedTekstLiczby(z.Pole(QStringLiteral("MotogodzinyPowiad"))));
    ReminderSMSChx->setChecked(z.PoleBool(QStringLiteral("PowiadSMS")));
    ReceivedSMSChx->setChecked(z.PoleBool(QStringLiteral("PowiadSMSWyslano")));
    PhoneCbx->setEditText(z.PoleTekst(QStringLiteral("NrTelefonu")));
    ReminderEmailChx->setChecked(z.PoleBool(QStringLiteral("PowiadMail")));
    ReceivedEmailChx->setChecked(z.PoleBool(QStringLiteral("PowiadMailWyslano")));
    EmailCbx->setEditText(z.PoleTekst(QStringLiteral("Mail")));
    DistValueTextEdit->setText(tedTekstLiczby(z.Pole(QStringLiteral("LicznikWykonania"))));
    mhTextEdit->setText(tedTekstLiczby(z.Pole(QStringLiteral("Motogodziny"))));
    CostTextEdit->setText(z.PoleTekst(QStringLiteral("KosztUslugi")));
    const QString typ = z.PoleTekst(QStringLiteral("KosztTyp"));
    // findText returns -1 for an unknown or missing currency; max turns that into 0, which selects
    // PLN.
    CostTypeCbx->setCurrentIndex(std::max<int>(0, CostTypeCbx->findText(typ)));
    ServiceDoneChx->setChecked(z.PoleBool(QStringLiteral("StanWykonania")));
    ReccurrenceChk->setChecked(z.PoleBool(QStringLiteral("Cykliczny")));
    // Needed even though the box was just set: its toggled handler returns early while Wczytywanie
    // is true, and setChecked sends no signal when the state stays the same.
    UstawDostepnoscCyklu();
    // Reset first, so that an event without recurrence is not compared with values from an earlier
    // load.
    m_zaladowana = {};
    if (ReccurrenceChk->isChecked()) {
        GroupStartDateEdit->setDate(toQDateTime(z.PoleData(QStringLiteral("GroupStartTime"))).date());
        GroupEndDateEdit->setDate(toQDateTime(z.PoleData(QStringLiteral("GroupEndTime"))).date());
        const std::int32_t krok = z.PoleInt(QStringLiteral("Interval_time"));
        // Without a positive step, the unit and count controls keep what they already show,
        // instead of being set from an unpacked zero.
        if (krok > 0) {
            TimeIntervalCbx->setCurrentIndex(serie::JednostkaZKroku(krok));
            CountSpinEdit->setValue(serie::IloscKroku(krok));
        }
        LkmTextEdit->setText(tedTekstLiczby(z.Pole(QStringLiteral("Interval_lkm"))));
        MhValueTextEdit->setText(tedTekstLiczby(z.Pole(QStringLiteral("Interval_mh"))));
        FinishLkmTextEdit->setText(tedTekstLiczby(z.Pole(QStringLiteral("FinishLkm"))));
        FinishMhTextEdit->setText(tedTekstLiczby(z.Pole(QStringLiteral("FinishMh"))));
        m_zaladowana.Ilosc = serie::IloscKroku(krok);
        m_zaladowana.Interval_lkm = z.PoleInt(QStringLiteral("Interval_lkm"));
        m_zaladowana.Interval_mh = z.PoleInt(QStringLiteral("Interval_mh"));
        m_zaladowana.FinishLkm = z.PoleInt(QStringLiteral("FinishLkm"));
        m_zaladowana.FinishMh = z.PoleInt(QStringLiteral("FinishMh"));
        // Cut down to the date, because GroupEndDateEdit supplies whole days and FlagaKonca gets
        // its value alongside this one.
        m_zaladowana.GroupEndTime = serie::CzescDaty(z.PoleData(QStringLiteral("GroupEndTime")));
    } else {
        // Both dates start at the event's own day. Ticking the recurrence box on an existing event
        // begins from here, since only new events get the three-year suggestion.
        GroupStartDateEdit->setDate(toQDateTime(z.Start).date());
        GroupEndDateEdit->setDate(toQDateTime(z.Start).date());
    }
    // Cleared last, after all controls are filled and before Wczytywanie drops, so Flaga collects
    // only what the user changes from now on.
    Flaga = 0;
    Wczytywanie = false;
}

void TOTerminarzEdytorZdarzenia::ZapiszWartosci()
{
    // The hidden stock edit gets the subject before the base class saves, so both controls agree
    // at that point. Temat is then set again from the combo box itself.
    eTemat->setText(SubjectCbx->currentText());
    TKalendarzEdytorZdarzenia::ZapiszWartosci();
    TZdarzenie &z = Zdarzenie();
    z.Temat = SubjectCbx->currentText();
    z.UstawPole(QStringLiteral("LicznikWykonania"), LiczbaPola(DistValueTextEdit->text()));
    z.UstawPole(QStringLiteral("Motogodziny"), LiczbaPola(mhTextEdit->text()));
    z.UstawPole(QStringLiteral("CzasPowiad"), LiczbaPola(HoursTextEdit->text()));
    z.UstawPole(QStringLiteral("LicznikPowiad"), LiczbaPola(DistTextEdit->text()));
    z.UstawPole(QStringLiteral("MotogodzinyPowiad"), LiczbaPola(PowMhTextEdit->text()));
    z.UstawPole(QStringLiteral("NrTelefonu"), PhoneCbx->currentText());
    z.UstawPole(QStringLiteral("Mail"), EmailCbx->currentText());
    // The cost is stored as the typed text, unlike the counters and thresholds, which go through
    // LiczbaPola.
    z.UstawPole(QStringLiteral("KosztUslugi"), CostTextEdit->text());
    z.UstawPole(QStringLiteral("KosztTyp"), CostTypeCbx->currentText());
    z.UstawPole(QStringLiteral("PowiadSMS"), ReminderSMSChx->isChecked());
    z.UstawPole(QStringLiteral("PowiadMail"), ReminderEmailChx->isChecked());
    z.UstawPole(QStringLiteral("PowiadSMSWyslano"), ReceivedSMSChx->isChecked());
    z.UstawPole(QStringLiteral("PowiadMailWyslano"), ReceivedEmailChx->isChecked());
    z.UstawPole(QStringLiteral("StanWykonania"), ServiceDoneChx->isChecked());
    z.UstawPole(QStringLiteral("Cykliczny"), ReccurrenceChk->isChecked());
    // With the box unticked only Cykliczny is written, and the series fields of the event stay as
    // they were.
    if (ReccurrenceChk->isChecked()) {
        const std::int32_t mh = LiczbaPola(MhValueTextEdit->text());
        const std::int32_t lkm = LiczbaPola(LkmTextEdit->text());
        // Time is always part of the type; km and engine hours join in when their interval is not
        // zero. With 15000 km and 0 engine hours the result is kWgCzasu | kWgLicznika.
        z.UstawPole(QStringLiteral("IntervalType"),
                    serie::kWgCzasu | (lkm != 0 ? serie::kWgLicznika : 0)
                            | (mh != 0 ? serie::kWgMotogodzin : 0));
        z.UstawPole(QStringLiteral("GroupStartTime"), fromQDate(GroupStartDateEdit->date()));
        z.UstawPole(QStringLiteral("GroupEndTime"), fromQDate(GroupEndDateEdit->date()));
        z.UstawPole(QStringLiteral("Interval_time"),
                    serie::PakujKrok(CountSpinEdit->value(), TimeIntervalCbx->currentIndex()));
        z.UstawPole(QStringLiteral("Interval_lkm"), lkm);
        z.UstawPole(QStringLiteral("Interval_mh"), mh);
        z.UstawPole(QStringLiteral("FinishLkm"), LiczbaPola(FinishLkmTextEdit->text()));
        z.UstawPole(QStringLiteral("FinishMh"), LiczbaPola(FinishMhTextEdit->text()));
    }
    // Hands over the flags gathered since WczytajWartosci set them to zero.
    z.UstawPole(QStringLiteral("ModificationFlag"), Flaga);
    OznaczZmiane();
    const std::pair<TListaPodpowiedzi *, QComboBox *> listy[] = {
            {&ListaTematow, SubjectCbx}, {&ListaTelefonow, PhoneCbx}, {&ListaEmaili, EmailCbx}};
    for (const auto &[l, c] : listy) {
        const QString v = c->currentText();
        // The comparison ignores case: with "Wymiana oleju" in the list, "wymiana oleju" is not
        // added again. An empty text is skipped.
        const bool nowa = !v.isEmpty() && !l->Pozycje().contains(v, Qt::CaseInsensitive);
        // The drop-down gets the entry only if Dodaj accepts it, which keeps the combo box in step
        // with its hint list.
        if (nowa && l->Dodaj(v))
            c->addItem(v);
    }
}

namespace velmo {

// Registers a factory that makes this class the calendar's event editor. It returns the base type,
// so the calendar code works with the editor through TKalendarzEdytorZdarzenia alone.
void installSchedulerEventEditor()
{
    kalendarz::UstawKlaseEdytora([](TKalendarzMagazyn &m, TZdarzenie &z, bool nowe,
                                    QWidget *parent) -> TKalendarzEdytorZdarzenia * {
        return new TOTerminarzEdytorZdarzenia(m, z, nowe, parent);
    });
}

} // namespace velmo
