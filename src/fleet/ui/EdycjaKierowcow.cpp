/*
 * Runs the modal drivers' editor: a grid of drivers beside the fields of the current one, both
 * over one TEdycjaKierowcowLogika. m_biezacy is the record the fields belong to, and
 * PokazBiezacyWiersz writes the fields back into it before loading the row the grid stands on.
 * Handlers that need the typed values start with that call, and pass false once the logic has
 * changed, removed or replaced records, so that old field texts are not written over the new data.
 * Two flags separate code from user: m_ustawianie mutes the grid's row changes, m_wypelnianie the
 * fields' change signals. The dialogs and pickers are callable members, so a caller can put its
 * own in their place.
 */
#include "fleet/ui/EdycjaKierowcow.h"

#include "core/DateTime.h"
#include "core/RoboczeBitmapy.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeKomunikaty.h"
#include "core/TColor.h"
#include "core/TextLines.h"
#include "core/ui/DialogLayout.h"
#include "fleet/EdycjaKierowcowLogika.h"
#include "fleet/ui/EdycjaSubl_DefLogin.h"
#include "fleet/ui/KierowcyDodaj.h"
#include "fleet/ui/KierowcyKonwersja.h"
#include "fleet/ui/KierowcyOknoTekstu.h"
#include "platform/UiServices.h"
#include "shell/ui/OGlowneVL.h"
#include "tables/ui/ExpImpXML_Opcje.h"
#include "tables/ui/WyborZBazyXMLPojedynczy.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <cmath>

// The grid's rows: one per driver in the table's order, and one empty row when there is none.
class TKierowcyModelEkranu : public QAbstractTableModel
{
public:
    explicit TKierowcyModelEkranu(TEdycjaKierowcowLogika &logika)
        : m_logika(logika)
    {}

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        // With no drivers this gives max(1, 0) = 1, the empty row. Code that selects row 0 or
        // takes rowCount() - 1 relies on there being at least one row.
        return parent.isValid() ? 0 : std::max(1, m_logika.LiczbaKierowcow());
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : 3;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // The empty row has no record behind it, so it gets neither text nor colour, and the
        // delegate paints it white.
        const TRekKierowcy *r = m_logika.Kierowca(index.row());
        if (!r)
            return {};
        if (role == Qt::DisplayRole) {
            switch (index.column()) {
            case 0:
                return QString::number(r->I_ID);
            case 1:
                return r->S_NZ;
            default:
                return r->S_NW;
            }
        }
        if (role == Qt::BackgroundRole)
            return velmo::toQColor(TEdycjaKierowcowLogika::KolorWiersza(*r));
        if (role == Qt::ForegroundRole)
            return QColor(Qt::black);
        return {};
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        static const char *const names[] = {"ID", "Imię", "Nazwisko"};
        // Column numbers here, in data() and in KolumnaSortowania are the same: 0 for the ID, 1
        // for the first name, 2 for the surname.
        return section >= 0 && section < 3 ? QString::fromUtf8(names[section]) : QString();
    }
    // A reset makes the view forget its current row, so the callers select one again straight
    // afterwards, with m_ustawianie set. Needed whenever the number or order of the rows may have
    // changed.
    void przeladuj()
    {
        beginResetModel();
        endResetModel();
    }
    // For changed values in unchanged rows: unlike przeladuj() it keeps the view's current row.
    void odswiez() { Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, 2)); }

private:
    TEdycjaKierowcowLogika &m_logika;
};

namespace {

// The header row: white captions on the program's red vertical gradient, the sort column bold.
class TKierowcyNaglowek : public QHeaderView
{
public:
    // The sort column is held by reference and read at each painting, so a new value needs only a
    // repaint of the header. The referenced variable has to live as long as the header can be
    // painted.
    TKierowcyNaglowek(const int &kolumna, QWidget *parent)
        : QHeaderView(Qt::Horizontal, parent)
        , m_kolumna(kolumna)
    {
        setSectionsClickable(true);
        setHighlightSections(false);
    }

protected:
    // Draws the whole section without the base class, so no style indicator or hover effect
    // appears. The painter is restored at the end so that the bold font and the pens do not leak
    // into the next section.
    void paintSection(QPainter *p, const QRect &rect, int section) const override
    {
        p->save();
        QLinearGradient g(rect.topLeft(), rect.bottomLeft());
        g.setColorAt(0, QColor(242, 0, 71));
        g.setColorAt(1, QColor(199, 0, 66));
        p->fillRect(rect, g);
        p->setPen(QColor(255, 255, 255, 110));
        p->drawLine(rect.topRight(), rect.bottomRight());
        QFont f = font();
        f.setBold(section == m_kolumna);
        p->setFont(f);
        p->setPen(Qt::white);
        p->drawText(rect.adjusted(5, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft,
                    model()->headerData(section, Qt::Horizontal).toString());
        p->restore();
    }
    QSize sizeHint() const override
    {
        QSize s = QHeaderView::sizeHint();
        // The height leaves 8 pixels around the text when the style asks for less: a font 16
        // pixels high gives at least 24.
        s.setHeight(std::max(s.height(), fontMetrics().height() + 8));
        return s;
    }

private:
    const int &m_kolumna;
};

// Rows in their state colour, the selected row in the same colour darkened to 90 %, text black.
class TKierowcyDelegat : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Paints everything itself, since the default painting would put the style's selection colour
    // over the driver's state colour. No focus frame is drawn either.
    void paint(QPainter *p, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const QVariant bg = index.data(Qt::BackgroundRole);
        QColor c = bg.isValid() ? bg.value<QColor>() : QColor(Qt::white);
        if (option.state & QStyle::State_Selected)
            c = velmo::toQColor(Robocze::SkalujKolor(velmo::fromQColor(c), 90));
        p->fillRect(option.rect, c);
        p->setPen(QColor(0, 0, 0, 40));
        p->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        p->setPen(Qt::black);
        // The 9 pixels taken off the width are the margins of the text rectangle, 5 on the left
        // and 4 on the right, so the ellipsis ends inside the cell.
        p->drawText(option.rect.adjusted(5, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft,
                    option.fontMetrics.elidedText(index.data().toString(), Qt::ElideRight,
                                                  option.rect.width() - 9));
    }
};

// The date of an empty date control: the control's minimum, shown as a blank.
const QDate &kierowcyBrakDaty()
{
    static const QDate d(1900, 1, 1);
    return d;
}

// Makes a date field that can look empty. QDateEdit always holds a date, so its minimum plays the
// part of "none" and is displayed as the special text; that text is a space because an empty one
// would switch the feature off and show 1900-01-01.
QDateEdit *kierowcyPoleDaty(QWidget *parent, const char *name)
{
    auto *e = new QDateEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    e->setCalendarPopup(true);
    e->setMinimumDate(kierowcyBrakDaty());
    e->setSpecialValueText(QStringLiteral(" "));
    e->setDate(kierowcyBrakDaty());
    return e;
}

QTimeEdit *kierowcyPoleCzasu(QWidget *parent, const char *name)
{
    auto *e = new QTimeEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setDisplayFormat(QStringLiteral("HH:mm"));
    return e;
}

// Loads one moment into a pair of fields. Zero and negative values mean no date and give the blank
// date with 00:00; otherwise seconds are dropped, as the time field shows only hours and minutes.
void kierowcyUstawDate(QDateEdit *d, QTimeEdit *t, TDateTime v)
{
    if (v <= 0) {
        d->setDate(kierowcyBrakDaty());
        t->setTime(QTime(0, 0));
        return;
    }
    const QDateTime dt = velmo::toQDateTime(v);
    d->setDate(dt.date());
    t->setTime(QTime(dt.time().hour(), dt.time().minute()));
}

// The reverse of kierowcyUstawDate. A blank date gives -1 whatever the time field says, and the
// setter turns that -1 back into a blank.
TDateTime kierowcyCzytajDate(const QDateEdit *d, const QTimeEdit *t)
{
    if (d->date() <= kierowcyBrakDaty())
        return -1;
    const TDateTime day = velmo::fromQDate(d->date());
    const QTime tm = t->time();
    // The time is passed as a fraction of a day of 1440 minutes: 06:30 is 390 minutes, 390 /
    // 1440.0 = 0.2708. The divisor has to stay floating point, or every time would become 0.
    return Robocze::PolaczDateICzas(day, (tm.hour() * 60 + tm.minute()) / 1440.0);
}

} // namespace

TOEdycjaKierowcow::TOEdycjaKierowcow(QWidget *parent, const QString &folderTabel)
    : QDialog(parent)
    , m_folder(folderTabel)
{
    setObjectName(QStringLiteral("TOEdycjaKierowcow"));
    setWindowTitle(QStringLiteral("Kierowcy"));
    setModal(true);
    // The logic must exist before FormCreate(), which gives the model a reference to it and the
    // header a reference to its sort column.
    m_logika = std::make_unique<TEdycjaKierowcowLogika>(folderTabel);
    m_logika->KolumnaSortowania = 1;
    // The logic asks for a login through this callback and so needs no knowledge of the dialog. An
    // empty optional means that the dialog ended without its accepting result, which is different
    // from accepting empty texts.
    m_logika->PodajLogin
            = [this](const QString &login,
                     const QString &haslo) -> std::optional<std::pair<QString, QString>> {
        TOEdycjaSubl_DefLogin d(this);
        d.TrybKierowcy = true;
        d.UstawDane(login, haslo);
        d.exec();
        if (d.Wynik != 1)
            return std::nullopt;
        return std::make_pair(d.Login(), d.Haslo());
    };
    WprowadzKierowce = [this]() -> std::optional<QString> {
        TODodajKierowce d(this);
        // The card reader is copied when the dialog opens, not when this callback is made, so a
        // CzytajKarte assigned after construction still reaches it.
        d.CzytajKarte = CzytajKarte;
        d.exec();
        if (d.Wynik != 1)
            return std::nullopt;
        return d.eID->text();
    };
    // Works directly on the table it is given. The returned flag tells bKonwersjaClick whether
    // there is anything to save.
    KonwersjaNazw = [this](TOBXML_Kierowcy &t) {
        TOKierowcy_Konwersja d(t, this);
        d.exec();
        return d.Wykonano;
    };
    WybierzKierowce = [] {
        return WybierzKierowceZPickera().first;
    };
    WybierzPlikCSV = [] {
        return velmo::ui().chooseOpenFile(QStringLiteral("CSV"), QStringLiteral("CSV (*.csv)"));
    };
    PokazTekst = [this](const QString &caption, const QStringList &lines) {
        TKierowcyOknoTekstu w(caption, lines, this);
        w.exec();
    };
    OpcjeEksportu = [this] {
        TOExpImpXML_Opcje d(this);
        d.exec();
    };
    FormCreate();
}

TOEdycjaKierowcow::~TOEdycjaKierowcow()
{
    // The model belongs to this object's unique_ptr and is destroyed before QWidget deletes the
    // grid, so the view lets go of it first.
    if (Ekran)
        Ekran->setModel(nullptr);
}

// Builds the widgets and connects them; called once, by the constructor. It ends with blank fields
// and loads no drivers, which is left to showEvent.
void TOEdycjaKierowcow::FormCreate()
{
    m_model = std::make_unique<TKierowcyModelEkranu>(*m_logika);
    auto *main = new QHBoxLayout(this);
    main->setContentsMargins(10, 10, 10, 10);
    main->setSpacing(10);

    Ekran = new QTableView(this);
    Ekran->setObjectName(QStringLiteral("Ekran"));
    Ekran->setHorizontalHeader(new TKierowcyNaglowek(m_logika->KolumnaSortowania, Ekran));
    Ekran->setModel(m_model.get());
    Ekran->setItemDelegate(new TKierowcyDelegat(Ekran));
    Ekran->setSelectionBehavior(QAbstractItemView::SelectRows);
    Ekran->setSelectionMode(QAbstractItemView::SingleSelection);
    Ekran->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Ekran->setShowGrid(false);
    Ekran->verticalHeader()->hide();
    Ekran->verticalHeader()->setDefaultSectionSize(Ekran->fontMetrics().height() + 6);
    Ekran->setColumnWidth(0, 60);
    Ekran->setColumnWidth(1, 120);
    Ekran->horizontalHeader()->setStretchLastSection(true);
    Ekran->setMinimumWidth(340);
    main->addWidget(Ekran, 1);
    connect(Ekran->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
            &TOEdycjaKierowcow::EkranHeaderDblClick);
    // Connected only after setModel(), because that call gives the view a new selection model. Row
    // changes made by code under m_ustawianie are skipped here; those made by mouse or keyboard
    // save the old driver's fields and load the new ones.
    connect(Ekran->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &) {
                if (!m_ustawianie)
                    PokazBiezacyWiersz();
            });

    auto *right = new QVBoxLayout;
    right->setSpacing(8);
    main->addLayout(right);

    auto *dane = new QGroupBox(QStringLiteral("Dane kierowcy"), this);
    auto *form = new QGridLayout(dane);
    form->setHorizontalSpacing(8);
    form->setVerticalSpacing(5);
    // Makes a text field whose every change, by typing or by setText(), reaches zmianaPola. Code
    // that fills such a field without meaning an edit has to set m_wypelnianie first.
    auto line = [this](const char *name, int width) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setMaxLength(width);
        connect(e, &QLineEdit::textChanged, this, &TOEdycjaKierowcow::zmianaPola);
        return e;
    };
    int row = 0;
    // Adds a label and a field at the shared row counter and moves it on. The rows with several
    // widgets, Id and Typ, are placed by hand and have to advance the counter themselves.
    auto addRow = [&](const QString &label, QWidget *w, int span = 3) {
        form->addWidget(new QLabel(label, dane), row, 0);
        form->addWidget(w, row, 1, 1, span);
        ++row;
    };
    eID = line("eID", 10);
    eID->setReadOnly(true);
    eID->setMaximumWidth(90);
    lStanSynchro = new QLabel(dane);
    lStanSynchro->setObjectName(QStringLiteral("lStanSynchro"));
    lStanSynchro->setStyleSheet(QStringLiteral("color: #555;"));
    form->addWidget(new QLabel(QStringLiteral("Id:"), dane), row, 0);
    form->addWidget(eID, row, 1);
    form->addWidget(lStanSynchro, row, 2, 1, 2, Qt::AlignRight);
    ++row;
    eNazwa = line("eNazwa", 40);
    addRow(QStringLiteral("Imię:"), eNazwa);
    eNazwisko = line("eNazwisko", 40);
    addRow(QStringLiteral("Nazwisko:"), eNazwisko);
    eNrTel = line("eNrTel", 20);
    addRow(QStringLiteral("Nr Tel.:"), eNrTel);
    for (int i = 0; i < 5; ++i) {
        // Names and captions count from 1 while the array counts from 0: eOP[0] is "eOP1" with the
        // label "Opis1:".
        eOP[i] = line(QStringLiteral("eOP%1").arg(i + 1).toLatin1().constData(), 40);
        addRow(QStringLiteral("Opis%1: ").arg(i + 1).trimmed(), eOP[i]);
    }
    cbTypID = new QComboBox(dane);
    cbTypID->setObjectName(QStringLiteral("cbTypID"));
    // The position of an item, not its caption, is what czytajPola hands to the logic: 0 for
    // "Identyfikator", 1 for "Tacho". Reordering the items here or in cbTypKierowcy would change
    // the meaning of stored values.
    cbTypID->addItems({QStringLiteral("Identyfikator"), QStringLiteral("Tacho")});
    cbTypKierowcy = new QComboBox(dane);
    cbTypKierowcy->setObjectName(QStringLiteral("cbTypKierowcy"));
    cbTypKierowcy->addItems({QStringLiteral("Kierowca"), QStringLiteral("Uczeń"),
                             QStringLiteral("Uczeń 2"), QStringLiteral("Operator")});
    for (QComboBox *c : {cbTypID, cbTypKierowcy})
        connect(c, &QComboBox::currentIndexChanged, this, &TOEdycjaKierowcow::zmianaPola);
    form->addWidget(new QLabel(QStringLiteral("Typ:"), dane), row, 0);
    form->addWidget(cbTypID, row, 1);
    form->addWidget(cbTypKierowcy, row, 2, 1, 2);
    ++row;
    form->setColumnStretch(2, 1);
    right->addWidget(dane);

    auto *okres = new QGroupBox(QStringLiteral("Aktywny:"), this);
    auto *og = new QGridLayout(okres);
    og->setHorizontalSpacing(8);
    AktOD = kierowcyPoleDaty(okres, "AktOD");
    AktOdT = kierowcyPoleCzasu(okres, "AktOdT");
    AktDo = kierowcyPoleDaty(okres, "AktDo");
    AktDoT = kierowcyPoleCzasu(okres, "AktDoT");
    og->addWidget(new QLabel(QStringLiteral("Od:"), okres), 0, 0);
    og->addWidget(AktOD, 0, 1);
    og->addWidget(AktOdT, 0, 2);
    og->addWidget(new QLabel(QStringLiteral("Do:"), okres), 1, 0);
    og->addWidget(AktDo, 1, 1);
    og->addWidget(AktDoT, 1, 2);
    // the date and time fields keep their own width; the room left goes to the right of them
    og->setColumnStretch(3, 1);
    for (QDateEdit *d : {AktOD, AktDo}) {
        // a whole date beside the drop-down arrow
        d->setMinimumWidth(d->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00")) + 44);
        connect(d, &QDateEdit::dateChanged, this, &TOEdycjaKierowcow::zmianaPola);
    }
    for (QTimeEdit *t : {AktOdT, AktDoT})
        connect(t, &QTimeEdit::timeChanged, this, &TOEdycjaKierowcow::zmianaPola);

    auto *koszty = new QGroupBox(QStringLiteral("Koszty:"), this);
    auto *kg = new QGridLayout(koszty);
    kg->setHorizontalSpacing(8);
    const char *const kNames[] = {"eKoszty1", "eKoszty2", "eKoszty3"};
    const QString kLabels[]
            = {QStringLiteral("Dzień:"), QStringLiteral("Noc:"), QStringLiteral("Weekend:")};
    for (int i = 0; i < 3; ++i) {
        eKoszty[i] = line(kNames[i], 12);
        eKoszty[i]->setAlignment(Qt::AlignRight);
        QLineEdit *e = eKoszty[i];
        // leaving a cost field shows it with a point and two decimals
        connect(e, &QLineEdit::editingFinished, this, [this, e] {
            // Rewriting the text is not an edit, so it is muted; the typing itself has already
            // enabled "Zastosuj". The earlier flag is put back instead of false, so that a fill in
            // progress stays muted.
            const bool filling = m_wypelnianie;
            m_wypelnianie = true;
            e->setText(TEdycjaKierowcowLogika::SetneNaKoszt(
                    TEdycjaKierowcowLogika::KosztNaSetne(e->text())));
            m_wypelnianie = filling;
        });
        // Labels and fields alternate in one row: cost 0 takes columns 0 and 1, cost 1 takes 2 and
        // 3, cost 2 takes 4 and 5.
        kg->addWidget(new QLabel(kLabels[i], koszty), 0, i * 2);
        kg->addWidget(e, 0, i * 2 + 1);
    }
    auto *okresKoszty = new QHBoxLayout;
    okresKoszty->addWidget(okres, 1);
    right->addLayout(okresKoszty);
    right->addWidget(koszty);

    auto button = [this](const QString &caption, const char *name) {
        QPushButton *b = velmo::dialogButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        // QDialog makes push buttons auto-default, which lets Enter in a field press one of them;
        // these are taken out of that choice.
        b->setAutoDefault(false);
        return b;
    };
    bDodaj = button(QStringLiteral("Dodaj"), "bDodaj");
    bUsun = button(QStringLiteral("Usuń"), "bUsun");
    bZastosuj = button(QStringLiteral("Zastosuj"), "bZastosuj");
    bZamknij = button(QStringLiteral("Zamknij"), "bZamknij");
    bEksport = button(QStringLiteral("Eksport na serwer"), "bEksport");
    bImport = button(QStringLiteral("Import z serwera"), "bImport");
    bOpcje = button(QStringLiteral("Opcje"), "bOpcje");
    bKonwersja = button(QStringLiteral("Konwersja"), "bKonwersja");
    bCSV = button(QStringLiteral("CSV"), "bCSV");
    bLogin = button(QStringLiteral("Login i hasło dla aplikacji zdalnej"), "bLogin");
    bCzytnik = button(QStringLiteral("Wczytaj kartę z czytnika USB"), "bCzytnik");
    bListaPojazdow = button(QStringLiteral("Lista pojazdów"), "bListaPojazdow");
    bPrzypisz = button(QStringLiteral("Przypisz dane innego kierowcy"), "bPrzypisz");
    cbUsunNieobecne
            = new QCheckBox(QStringLiteral("Usuń rekordy \nnieistniejące na serwerze"), this);
    cbUsunNieobecne->setObjectName(QStringLiteral("cbUsunNieobecne"));
    // Ticked at the start, so an import asks the logic to remove the records absent from the
    // server unless the user unticks it.
    cbUsunNieobecne->setChecked(true);

    auto *serwer = new QGroupBox(QStringLiteral("Serwer"), this);
    auto *sg = new QGridLayout(serwer);
    sg->setHorizontalSpacing(6);
    sg->addWidget(bEksport, 0, 0);
    sg->addWidget(bImport, 0, 1);
    sg->addWidget(bOpcje, 0, 2);
    sg->addWidget(cbUsunNieobecne, 1, 1, 1, 2);
    sg->addWidget(bLogin, 2, 0, 1, 3);
    right->addWidget(serwer);

    auto *inne = new QGridLayout;
    inne->setHorizontalSpacing(6);
    inne->setVerticalSpacing(6);
    inne->addWidget(bKonwersja, 0, 0);
    inne->addWidget(bCSV, 0, 1);
    inne->addWidget(bListaPojazdow, 0, 2);
    inne->addWidget(bCzytnik, 1, 0, 1, 2);
    inne->addWidget(bPrzypisz, 1, 2);
    right->addLayout(inne);
    right->addStretch(1);

    auto *dol = new QHBoxLayout;
    dol->setSpacing(6);
    dol->addWidget(bDodaj);
    dol->addWidget(bUsun);
    dol->addStretch(1);
    dol->addWidget(bZastosuj);
    dol->addWidget(bZamknij);
    right->addLayout(dol);

    connect(bDodaj, &QPushButton::clicked, this, &TOEdycjaKierowcow::bDodajClick);
    connect(bUsun, &QPushButton::clicked, this, &TOEdycjaKierowcow::bUsunClick);
    connect(bZastosuj, &QPushButton::clicked, this, &TOEdycjaKierowcow::bZastosujClick);
    connect(bZamknij, &QPushButton::clicked, this, &QDialog::reject);
    connect(bEksport, &QPushButton::clicked, this, &TOEdycjaKierowcow::bEksportClick);
    connect(bImport, &QPushButton::clicked, this, &TOEdycjaKierowcow::bImportClick);
    connect(bOpcje, &QPushButton::clicked, this, [this] {
        if (OpcjeEksportu)
            OpcjeEksportu();
    });
    connect(bKonwersja, &QPushButton::clicked, this, &TOEdycjaKierowcow::bKonwersjaClick);
    connect(bCSV, &QPushButton::clicked, this, &TOEdycjaKierowcow::bCSVClick);
    connect(bLogin, &QPushButton::clicked, this, &TOEdycjaKierowcow::bLoginClick);
    connect(bCzytnik, &QPushButton::clicked, this, &TOEdycjaKierowcow::bCzytnikClick);
    connect(bListaPojazdow, &QPushButton::clicked, this, &TOEdycjaKierowcow::bListaPojazdowClick);
    connect(bPrzypisz, &QPushButton::clicked, this, &TOEdycjaKierowcow::bPrzypiszClick);

    bLogin->setVisible(true);
    bLogin->setEnabled(true);
    // There is nothing to apply yet. The fill below is muted, so it leaves the button disabled.
    bZastosuj->setEnabled(false);
    wypelnijPola(nullptr);
    resize(860, 600);
}

void TOEdycjaKierowcow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, for example when a minimised window is
    // restored. Reloading then would replace the fields while the user is in the middle of
    // editing.
    if (event->spontaneous())
        return;
    // The marker is held while the window is shown; hideEvent releases it under the same test for
    // spontaneous events, so the two stay paired.
    m_znacznik.emplace(velmo::otwarteEdytory().OtwartaEdycjaKierowcow);
    // Checked at each showing because the reader function can be assigned after construction.
    bCzytnik->setEnabled(bool(CzytajKarte));
    m_logika->Pokaz();
    ustawWiersze(m_biezacy);
    // The fields still hold what was there before Pokaz(), so they are loaded without being taken
    // into a record first.
    PokazBiezacyWiersz(false);
}

void TOEdycjaKierowcow::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    if (!event->spontaneous())
        m_znacznik.reset();
}

// Rebuilds the rows and puts the grid on the given record, found by its pointer because its row
// may have moved. A null or unknown record falls back to row 0. Neither m_biezacy nor the fields
// are touched: a caller that changes the record follows with PokazBiezacyWiersz(false).
void TOEdycjaKierowcow::ustawWiersze(const TRekKierowcy *biezacy)
{
    m_ustawianie = true;
    m_model->przeladuj();
    const int row = std::max(0, m_logika->Pozycja(biezacy));
    Ekran->setCurrentIndex(m_model->index(row, 0));
    Ekran->viewport()->update();
    // The header does not watch the sort column, so it is repainted here to move the bold caption.
    Ekran->horizontalHeader()->viewport()->update();
    m_ustawianie = false;
}

// Shows new record states after a save or an export. The entry fields are left alone, so unsaved
// typing survives.
void TOEdycjaKierowcow::odswiez()
{
    m_model->odswiez();
    Ekran->viewport()->update();
    if (m_biezacy)
        lStanSynchro->setText(TEdycjaKierowcowLogika::OpisStanu(*m_biezacy));
}

void TOEdycjaKierowcow::zmianaPola()
{
    if (!m_wypelnianie)
        bZastosuj->setEnabled(true);
}

// Collects the raw field contents; the cost texts go on as typed, and their conversion is the
// logic's task. It does not touch a record, which lets PrzejmijPola compare and decide.
TPolaKierowcy TOEdycjaKierowcow::czytajPola() const
{
    TPolaKierowcy p;
    p.Nazwa = eNazwa->text();
    p.Nazwisko = eNazwisko->text();
    p.Telefon = eNrTel->text();
    for (int i = 0; i < 5; ++i)
        p.Opisy[size_t(i)] = eOP[i]->text();
    // A combo box with no item chosen reports -1, which is read as the first item, 0.
    p.TypId = std::max(0, cbTypID->currentIndex());
    p.TypKierowcy = std::max(0, cbTypKierowcy->currentIndex());
    p.AktOd = kierowcyCzytajDate(AktOD, AktOdT);
    p.AktDo = kierowcyCzytajDate(AktDo, AktDoT);
    for (int i = 0; i < 3; ++i)
        p.Koszty[size_t(i)] = eKoszty[i]->text();
    return p;
}

// Loads the fields from a record, or blanks the identifier and state when there is none. All the
// setters run under m_wypelnianie; without it, merely moving to another driver would enable
// "Zastosuj".
void TOEdycjaKierowcow::wypelnijPola(const TRekKierowcy *r)
{
    m_wypelnianie = true;
    const TPolaKierowcy p = TEdycjaKierowcowLogika::PolaZRekordu(r);
    eID->setText(r ? QString::number(r->I_ID) : QString());
    eNazwa->setText(p.Nazwa);
    eNazwisko->setText(p.Nazwisko);
    eNrTel->setText(p.Telefon);
    for (int i = 0; i < 5; ++i)
        eOP[i]->setText(p.Opisy[size_t(i)]);
    cbTypID->setCurrentIndex(p.TypId);
    cbTypKierowcy->setCurrentIndex(p.TypKierowcy);
    kierowcyUstawDate(AktOD, AktOdT, p.AktOd);
    kierowcyUstawDate(AktDo, AktDoT, p.AktDo);
    for (int i = 0; i < 3; ++i)
        eKoszty[i]->setText(p.Koszty[size_t(i)]);
    lStanSynchro->setText(r ? TEdycjaKierowcowLogika::OpisStanu(*r) : QString());
    m_wypelnianie = false;
}

// Moves the fields to the grid's current row. The order matters: the fields still belong to the
// old m_biezacy, so they are taken into it before the pointer changes. With `zatwierdz` false they
// are dropped, which is required when that record is gone or was just changed by the logic.
void TOEdycjaKierowcow::PokazBiezacyWiersz(bool zatwierdz)
{
    // Only a true result from PrzejmijPola enables "Zastosuj" and repaints the rows, so browsing
    // through drivers without editing leaves the button as it was.
    if (zatwierdz && m_biezacy && TEdycjaKierowcowLogika::PrzejmijPola(*m_biezacy, czytajPola())) {
        bZastosuj->setEnabled(true);
        m_model->odswiez();
    }
    const QModelIndex cur = Ekran->currentIndex();
    m_biezacy = m_logika->Kierowca(cur.isValid() ? cur.row() : -1);
    wypelnijPola(m_biezacy);
    Ekran->viewport()->update();
}

// Selects a row from code. The signal is muted and the work done by one direct call, so the fields
// are processed exactly once, even if the row was already current and no change would be
// signalled.
void TOEdycjaKierowcow::EkranClick(int row)
{
    m_ustawianie = true;
    Ekran->setCurrentIndex(m_model->index(row, 0));
    m_ustawianie = false;
    PokazBiezacyWiersz();
}

void TOEdycjaKierowcow::EkranHeaderDblClick(int column)
{
    // The typed values go in before sorting, so a name just edited is sorted by its new text. The
    // selection then follows the driver to its new row.
    PokazBiezacyWiersz();
    m_logika->UstawKolumneSortowania(column);
    ustawWiersze(m_biezacy);
}

// The fields are taken before the dialog opens, so the previous driver's edits are kept whether or
// not a new one is added. Cancelling or a null from Dodaj ends without any change to the grid.
void TOEdycjaKierowcow::bDodajClick()
{
    PokazBiezacyWiersz();
    const std::optional<QString> id = WprowadzKierowce ? WprowadzKierowce() : std::nullopt;
    if (!id)
        return;
    TRekKierowcy *r = m_logika->Dodaj(*id);
    if (!r)
        return;
    ustawWiersze(r);
    PokazBiezacyWiersz(false);
    // Set by hand, because the fill of the new driver's fields is muted.
    bZastosuj->setEnabled(true);
}

void TOEdycjaKierowcow::bUsunClick()
{
    PokazBiezacyWiersz();
    if (!m_logika->Usun(m_biezacy))
        return;
    // The pointer is cleared at once: it names a removed record, and nothing may write the fields
    // into it. The grid then goes to the first row.
    m_biezacy = nullptr;
    ustawWiersze(nullptr);
    PokazBiezacyWiersz(false);
}

// The button stays enabled if the logic reports failure, so the user can try again. The refresh
// runs in both cases, since the state colours and the state text come from the records.
void TOEdycjaKierowcow::bZastosujClick()
{
    PokazBiezacyWiersz();
    if (m_logika->Zastosuj())
        bZastosuj->setEnabled(false);
    odswiez();
}

void TOEdycjaKierowcow::bEksportClick()
{
    if (m_logika->Eksport() == 200)
        odswiez();
}

void TOEdycjaKierowcow::bImportClick()
{
    PokazBiezacyWiersz();
    // The row is remembered as a number, because pointers to records do not outlast the import.
    const int row = std::max(0, Ekran->currentIndex().row());
    const int status = m_logika->Import(cbUsunNieobecne->isChecked());
    if (status != 200)
        return;
    // the records set aside are gone: the grid's row names the current one again
    m_biezacy = nullptr;
    m_ustawianie = true;
    m_model->przeladuj();
    // The remembered row is limited to the new table: from row 7 with 5 drivers left, min(7, 4)
    // selects row 4. An empty table still has its one blank row, 0.
    Ekran->setCurrentIndex(m_model->index(std::min(row, m_model->rowCount() - 1), 0));
    m_ustawianie = false;
    PokazBiezacyWiersz(false);
}

void TOEdycjaKierowcow::bKonwersjaClick()
{
    PokazBiezacyWiersz();
    if (!KonwersjaNazw || !KonwersjaNazw(m_logika->Tabela()))
        return;
    // The conversion is saved at once, without waiting for "Zastosuj". The fields are then
    // reloaded with false, as taking them would put the old names back over the converted ones.
    m_logika->Tabela().ZapiszBezZastepczych();
    odswiez();
    PokazBiezacyWiersz(false);
}

void TOEdycjaKierowcow::bCSVClick()
{
    PokazBiezacyWiersz();
    const QString plik = WybierzPlikCSV ? WybierzPlikCSV() : QString();
    // An empty name means that no file was chosen, and nothing is reported.
    if (plik.isEmpty())
        return;
    QStringList linie;
    QString blad;
    if (!velmo::czytajLinieCsv(plik, linie, &blad)) {
        Robocze::Komunikat(blad.isEmpty() ? QStringLiteral("Nie można odczytać pliku ") + plik
                                          : blad,
                           QStringLiteral("Uwaga"));
        return;
    }
    const TEdycjaKierowcowLogika::TWynikCSV w = m_logika->ImportujOpisy(linie);
    // Reloaded without taking the fields, which still hold the descriptions from before the
    // import. This comes before the summary window, so the new values are already visible behind
    // it.
    PokazBiezacyWiersz(false);
    if (PokazTekst)
        PokazTekst(QStringLiteral("Podsumowanie"), w.Podsumowanie());
}

void TOEdycjaKierowcow::bLoginClick()
{
    PokazBiezacyWiersz();
    if (!m_biezacy)
        return;
    // The login is not among the window's fields, so PrzejmijPola cannot notice its change; the
    // button is enabled here on the logic's word.
    if (m_logika->LoginIHaslo(*m_biezacy)) {
        bZastosuj->setEnabled(true);
        odswiez();
    }
}

// A result of 0 means that there is no identifier to show, and leaves the field as it is.
void TOEdycjaKierowcow::bCzytnikClick()
{
    if (!CzytajKarte)
        return;
    // shown only: the record's identifier stays what it is
    if (const std::uint16_t id = CzytajKarte(); id != 0)
        eID->setText(QString::number(id));
}

void TOEdycjaKierowcow::bListaPojazdowClick()
{
    PokazBiezacyWiersz();
    if (!m_biezacy)
        return;
    const QStringList l = m_logika->ListaPojazdow(*m_biezacy);
    if (!l.isEmpty() && PokazTekst)
        PokazTekst(QStringLiteral("Lista pojazdów"), l);
}

// Copies another driver's data into the current record. The picker's answer goes straight to
// Przypisz, whose false result leaves the grid and fields alone; after a success the record may
// sort elsewhere, so the rows are rebuilt before the fields are loaded.
void TOEdycjaKierowcow::bPrzypiszClick()
{
    PokazBiezacyWiersz();
    if (!m_biezacy || !WybierzKierowce)
        return;
    if (!m_logika->Przypisz(*m_biezacy, WybierzKierowce()))
        return;
    ustawWiersze(m_biezacy);
    PokazBiezacyWiersz(false);
}

// Registers the factory under the window's class name. The window is created with the caller's
// widget as its Qt parent, which deletes it in the end if nobody does so earlier.
void registerDriversEditorWindow()
{
    velmo::registerCommandWindow(
            QStringLiteral("TOEdycjaKierowcow"),
            [](QWidget *owner) -> QWidget * { return new TOEdycjaKierowcow(owner); });
}
