/*
 * Builds the calendar's event dialog, moves one event into its controls and back, and keeps two
 * program-wide hooks, one for creating an editor and one for showing it. UtworzEdytor takes the
 * installed factory or the stock class and then runs Przygotuj, which loads the values and wires
 * the change tracking. The dialog works on the caller's event by reference, so event and store
 * must outlive its use. OK writes the controls into that event and closes; posting it to the store
 * is left to the caller, who reads the result and the modified flag.
 */
#include "fleet/ui/KalendarzEdytor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmo::kalendarz {

namespace {

// A static inside the function is built on first use, so the factory can be installed early in
// start-up regardless of the order in which source files are initialised. It is returned by
// reference so that the setter can replace it.
FabrykaEdytora &kalEdFabryka()
{
    static FabrykaEdytora f;
    return f;
}

std::function<void(TKalendarzEdytorZdarzenia &)> &kalEdPokaz()
{
    static std::function<void(TKalendarzEdytorZdarzenia &)> f;
    return f;
}

QIcon kalEdIkonaKoloru(const QColor &c)
{
    QPixmap px(14, 14);
    px.fill(Qt::transparent);
    QPainter p(&px);
    p.setPen(QColor(90, 90, 90));
    p.setBrush(c);
    // A one pixel outline reaches one pixel past the given width and height, so 13 fills the 14
    // pixel icon exactly.
    p.drawRect(0, 0, 13, 13);
    return QIcon(px);
}

} // namespace

TKalendarzEdytorZdarzenia::TKalendarzEdytorZdarzenia(TKalendarzMagazyn &m, TZdarzenie &z,
                                                     bool nowe, QWidget *parent)
    : QDialog(parent)
    , m_m(m)
    , m_z(z)
    , m_nowe(nowe)
{
    setWindowTitle(QStringLiteral("Zdarzenie"));
    Uklad = new QVBoxLayout(this);

    WierszTematu = new QWidget(this);
    auto *ft = new QFormLayout(WierszTematu);
    ft->setContentsMargins(0, 0, 0, 0);
    eTemat = new QLineEdit(WierszTematu);
    eMiejsce = new QLineEdit(WierszTematu);
    lTemat = new QLabel(QStringLiteral("Temat:"), WierszTematu);
    lMiejsce = new QLabel(QStringLiteral("Miejsce:"), WierszTematu);
    ft->addRow(lTemat, eTemat);
    ft->addRow(lMiejsce, eMiejsce);
    Uklad->addWidget(WierszTematu);

    auto *czas = new QWidget(this);
    auto *fc = new QGridLayout(czas);
    fc->setContentsMargins(0, 0, 0, 0);
    ePoczatek = new QDateTimeEdit(czas);
    eKoniec = new QDateTimeEdit(czas);
    for (QDateTimeEdit *e : {ePoczatek, eKoniec}) {
        e->setDisplayFormat(QStringLiteral("yyyy-MM-dd hh:mm"));
        e->setCalendarPopup(true);
    }
    cbCalyDzien = new QCheckBox(QStringLiteral("Cały dzień"), czas);
    cbEtykieta = new QComboBox(czas);
    // This entry takes index 0, so label i of the store sits at index i + 1; loading and saving
    // both convert by one.
    cbEtykieta->addItem(QStringLiteral("(brak)"));
    for (const TEtykieta &e : m.Etykiety())
        cbEtykieta->addItem(kalEdIkonaKoloru(e.Kolor), e.Nazwa);
    cbZasob = new QComboBox(czas);
    for (const TZasob &r : m.Zasoby())
        cbZasob->addItem(r.Nazwa, r.Id);
    fc->addWidget(new QLabel(QStringLiteral("Początek:"), czas), 0, 0);
    fc->addWidget(ePoczatek, 0, 1);
    fc->addWidget(cbCalyDzien, 0, 2);
    fc->addWidget(new QLabel(QStringLiteral("Etykieta:"), czas), 0, 3);
    fc->addWidget(cbEtykieta, 0, 4);
    fc->addWidget(new QLabel(QStringLiteral("Koniec:"), czas), 1, 0);
    fc->addWidget(eKoniec, 1, 1);
    fc->addWidget(new QLabel(QStringLiteral("Zasób:"), czas), 1, 3);
    fc->addWidget(cbZasob, 1, 4);
    fc->setColumnStretch(4, 1);
    Uklad->addWidget(czas);
    // Two widgets are in the layout by now, so the index is 2, and a group inserted there lands
    // between the times and the message.
    MiejsceGrup = Uklad->count();

    eWiadomosc = new QPlainTextEdit(this);
    eWiadomosc->setPlaceholderText(QStringLiteral("Opis"));
    eWiadomosc->setMaximumHeight(70);
    Uklad->addWidget(eWiadomosc);

    Przyciski = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    Przyciski->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Anuluj"));
    Uklad->addWidget(Przyciski);
    connect(Przyciski, &QDialogButtonBox::accepted, this, &TKalendarzEdytorZdarzenia::Zatwierdz);
    connect(Przyciski, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void TKalendarzEdytorZdarzenia::Przygotuj()
{
    // Loading comes before the connections because setDateTime, setCurrentIndex and setPlainText
    // also emit their change signals when called from code; connected earlier, they would mark an
    // untouched event as modified.
    WczytajWartosci();
    // changes of the stock controls mark the editor modified
    connect(eTemat, &QLineEdit::textEdited, this, [this] { OznaczZmiane(); });
    connect(ePoczatek, &QDateTimeEdit::dateTimeChanged, this, [this] { OznaczZmiane(); });
    connect(eKoniec, &QDateTimeEdit::dateTimeChanged, this, [this] { OznaczZmiane(); });
    connect(cbEtykieta, &QComboBox::currentIndexChanged, this, [this] { OznaczZmiane(); });
    connect(cbZasob, &QComboBox::currentIndexChanged, this, [this] { OznaczZmiane(); });
    connect(eWiadomosc, &QPlainTextEdit::textChanged, this, [this] { OznaczZmiane(); });
    // Set last, this overrides any mark made while loading: a new event counts as modified from
    // the start, a stored one does not.
    m_zmieniony = m_nowe;
}

void TKalendarzEdytorZdarzenia::WczytajWartosci()
{
    eTemat->setText(m_z.Temat);
    eMiejsce->setText(m_z.Miejsce);
    ePoczatek->setDateTime(toQDateTime(m_z.Start));
    eKoniec->setDateTime(toQDateTime(m_z.Koniec()));
    const int e = m_m.EtykietaWgKoloru(m_z.Etykieta);
    cbEtykieta->setCurrentIndex(e + 1);
    // findData gives -1 for an unknown resource, which leaves the box without a selection; saving
    // then keeps the event's old resource.
    const int r = cbZasob->findData(m_z.Zasob);
    cbZasob->setCurrentIndex(r);
    eWiadomosc->setPlainText(m_z.Wiadomosc);
}

void TKalendarzEdytorZdarzenia::ZapiszWartosci()
{
    m_z.Temat = eTemat->text();
    m_z.Miejsce = eMiejsce->text();
    m_z.Start = fromQDateTime(ePoczatek->dateTime());
    // The length is in days and uses the start stored just above, so the order matters. 08:00 to
    // 10:00 gives 2/24; an end before the start gives 0 rather than a negative length.
    m_z.Czas = std::max(0.0, fromQDateTime(eKoniec->dateTime()) - m_z.Start);
    // "(brak)" gives -1 here and so an invalid colour, which means no label. The upper check
    // covers a label list that became shorter while the dialog was open.
    const int e = cbEtykieta->currentIndex() - 1;
    m_z.Etykieta = e >= 0 && e < int(m_m.Etykiety().size()) ? m_m.Etykiety()[size_t(e)].Kolor
                                                             : QColor();
    if (cbZasob->currentIndex() >= 0)
        m_z.Zasob = cbZasob->currentData().toInt();
    m_z.Wiadomosc = eWiadomosc->toPlainText();
}

void TKalendarzEdytorZdarzenia::Zatwierdz()
{
    // This is a virtual call, so a derived editor's own saving runs too. It precedes accept() so
    // that the event is complete when the caller sees the result.
    ZapiszWartosci();
    accept();
}

void UstawKlaseEdytora(FabrykaEdytora f)
{
    kalEdFabryka() = std::move(f);
}

TKalendarzEdytorZdarzenia *UtworzEdytor(TKalendarzMagazyn &m, TZdarzenie &z, bool nowe,
                                        QWidget *parent)
{
    // An installed factory must return an editor, because the result is used at once without a
    // null check.
    TKalendarzEdytorZdarzenia *e = kalEdFabryka() ? kalEdFabryka()(m, z, nowe, parent)
                                                  : new TKalendarzEdytorZdarzenia(m, z, nowe,
                                                                                  parent);
    e->Przygotuj();
    return e;
}

void UstawPokazywanieEdytora(std::function<void(TKalendarzEdytorZdarzenia &)> pokaz)
{
    kalEdPokaz() = std::move(pokaz);
}

void PokazEdytor(TKalendarzEdytorZdarzenia &e)
{
    // An installed hook replaces exec() altogether. Callers read result() straight after this
    // returns, so a hook that leaves the dialog undecided counts as Cancel.
    if (kalEdPokaz())
        kalEdPokaz()(e);
    else
        e.exec();
}

} // namespace velmo::kalendarz
