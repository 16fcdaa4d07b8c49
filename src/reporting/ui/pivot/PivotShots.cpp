/*
 * Registers sample pictures of the pivot: the view alone, the first page of its PDF export, and
 * the view with the field chooser. Each shot builds its own DemoPivotWindow, which holds invented
 * records, an engine over them, a model and the view. A DemoField number links the two ends: it is
 * the index of a field in the engine and picks the branch of fetchNumbers or fetchTexts that fills
 * the field's column. Fields and source must be in the engine before the model is rebuilt.
 */
#include "reporting/ui/pivot/PivotShots.h"

#include "platform/ui/Shots.h"
#include "reporting/pivot/PivotEngine.h"
#include "reporting/pivot/PivotModel.h"
#include "reporting/pivot/PivotSource.h"
#include "reporting/ui/output/Qarn_WydrukExportPDF.h"
#include "reporting/ui/pivot/PivotFieldChooser.h"
#include "reporting/ui/pivot/PivotView.h"

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPdfDocument>
#include <QPixmap>
#include <QScrollBar>
#include <QSplitter>
#include <QTemporaryDir>

#include <memory>

namespace velmo {

namespace {

using namespace velmo::pivot;

// A new entry needs a branch in the fetch method that suits its kind, or its column comes out with
// empty values.
enum DemoField { kVehicle, kCountry, kMonth, kDistance, kFuel, kDriving, kDriver, kMake };

// A quarter of a small fleet: distance, fuel and driving time by vehicle, country and month.
class DemoSource : public PivotSource
{
public:
    // The texts point to string literals, which live as long as the program, so copying a record
    // copies just the pointers.
    struct Record
    {
        const char *vehicle, *country;
        int month;
        double km, litres, hours;
        const char *driver, *make;
    };

    DemoSource()
    {
        static const Record records[] = {
                {"WA 4521K", "Polska", 1, 6120.4, 1897.3, 96, "Nowak Jan", "Volvo"},
                {"WA 4521K", "Niemcy", 1, 2210.0, 672.5, 31, "Nowak Jan", "Volvo"},
                {"WA 4521K", "Polska", 2, 5480.9, 1702.8, 88, "Nowak Jan", "Volvo"},
                {"WA 4521K", "Niemcy", 2, 3015.2, 921.4, 42, "Wójcik Piotr", "Volvo"},
                {"WA 4521K", "Polska", 3, 6342.7, 1955.1, 99, "Nowak Jan", "Volvo"},
                {"PO 7730C", "Polska", 1, 4102.3, 1311.6, 70, "Kowalczyk Anna", "Scania"},
                {"PO 7730C", "Czechy", 2, 1820.5, 566.0, 27, "Kowalczyk Anna", "Scania"},
                {"PO 7730C", "Polska", 2, 3390.1, 1080.7, 58, "Kowalczyk Anna", "Scania"},
                {"PO 7730C", "Polska", 3, 4655.8, 1474.2, 77, "Kowalczyk Anna", "Scania"},
                {"KR 1209M", "Polska", 1, 2890.0, 339.9, 61, "Lewandowski Marek", "Iveco"},
                {"KR 1209M", "Polska", 2, 3104.6, 371.8, 64, "Lewandowski Marek", "Iveco"},
                {"KR 1209M", "Słowacja", 3, 940.3, 110.2, 17, "Lewandowski Marek", "Iveco"},
                {"KR 1209M", "Polska", 3, 2511.2, 298.5, 52, "Zieliński Tomasz", "Iveco"},
                {"GD 3318A", "Polska", 1, 5211.9, 1598.3, 83, "Szymańska Ewa", "MAN"},
                {"GD 3318A", "Polska", 2, 4870.4, 1489.9, 79, "Szymańska Ewa", "MAN"},
                {"GD 3318A", "Niemcy", 3, 2640.0, 801.7, 36, "Szymańska Ewa", "MAN"},
                {"GD 3318A", "Polska", 3, 3022.5, 935.0, 51, "Szymańska Ewa", "MAN"},
        };
        for (const Record &r : records)
            m_records.push_back(r);
    }

    int rowCount() const override { return int(m_records.size()); }

    // Gives one number per record, in record order, so that entry n of every column belongs to row
    // n. The default branch adds an empty number instead of nothing, which keeps the column as
    // long as rowCount().
    void fetchNumbers(int index, std::vector<double> &out) const override
    {
        out.clear();
        for (const Record &r : m_records)
            switch (index) {
            // January gives 46023, February 46054 and March 46082. The last case takes every month
            // but the first two, so records of later months would also land in March.
            case kMonth:
                // the first day of the month of 2026 as TDateTime days
                out.push_back(46023.0 + (r.month == 1 ? 0 : (r.month == 2 ? 31 : 59)));
                break;
            case kDistance:
                out.push_back(r.km);
                break;
            case kFuel:
                out.push_back(r.litres);
                break;
            // Stored in seconds, which the cell text of this field divides again: 96 hours become
            // 345600 and are shown as 96h00m.
            case kDriving:
                out.push_back(r.hours * 3600);
                break;
            default:
                out.push_back(emptyNumber());
            }
    }

    // The counterpart of fetchNumbers for text fields, with the same rule of one entry per record;
    // an index without a branch gets empty strings. The literals hold Polish letters, hence
    // fromUtf8.
    void fetchTexts(int index, TextColumn &out) const override
    {
        out.clear();
        TextInterner in(out);
        for (const Record &r : m_records)
            switch (index) {
            case kVehicle:
                in.append(QString::fromUtf8(r.vehicle));
                break;
            case kCountry:
                in.append(QString::fromUtf8(r.country));
                break;
            case kDriver:
                in.append(QString::fromUtf8(r.driver));
                break;
            case kMake:
                in.append(QString::fromUtf8(r.make));
                break;
            default:
                in.append(QString());
            }
    }

private:
    std::vector<Record> m_records;
};

// Fills in what the demo fields have in common. A caller that needs a format, a text function or a
// hidden field sets it on the result before passing it to addField.
PivotField demoField(int index, const char *caption, Kind kind, Area area, int place, int width)
{
    PivotField f;
    f.index = index;
    f.caption = QString::fromUtf8(caption);
    f.kind = kind;
    f.area = area;
    f.areaIndex = place;
    f.width = width;
    f.minWidth = 50;
    return f;
}

// The pivot of the shots, with its view and, when asked, the field chooser beside it.
class DemoPivotWindow : public QWidget
{
public:
    // Builds from the data outwards: fields, source, model, rebuild, and only then the widgets, so
    // the view and the chooser receive a model that is already filled.
    explicit DemoPivotWindow(bool chooser)
    {
        setWindowTitle(QStringLiteral("Tabele przestawne"));
        m_engine.addField(demoField(kVehicle, "Pojazd", Kind::Text, Area::Row, 0, 120));
        m_engine.addField(demoField(kCountry, "Kraj", Kind::Text, Area::Row, 1, 100));
        PivotField month = demoField(kMonth, "Miesiąc", Kind::DateTime, Area::Column, 0, 90);
        month.groupText = [](const GroupValue &v, const QString &text) -> QString {
            static const char *const names[] = {"Styczeń", "Luty", "Marzec"};
            if (v.empty)
                return text;
            // The limits are the first days of February and March, the same numbers fetchNumbers
            // gives, so 46054 itself already counts as February.
            const int m = v.number < 46054 ? 0 : (v.number < 46082 ? 1 : 2);
            return QString::fromUtf8(names[m]) + QStringLiteral(" 2026");
        };
        m_engine.addField(month);
        PivotField km = demoField(kDistance, "Dystans", Kind::Real, Area::Data, 0, 92);
        km.displayFormat = QStringLiteral("0.#\" km\"");
        m_engine.addField(km);
        PivotField fuel = demoField(kFuel, "Paliwo", Kind::Real, Area::Data, 1, 88);
        fuel.displayFormat = QStringLiteral("0.#\" L\"");
        m_engine.addField(fuel);
        PivotField driving = demoField(kDriving, "Czas jazdy", Kind::Real, Area::Data, 2, 80);
        // A hidden field still has an area and a place; with the chooser open it belongs to the
        // hidden fields.
        driving.visible = false;
        // A cell without a value stays blank. Otherwise the fraction of a second is dropped and
        // the minutes are padded to two digits: 16320 gives 16320 / 3600 = 4 and 272 % 60 = 32, so
        // 4h32m.
        driving.cellText = [](const CellValue &v, const QString &) -> QString {
            if (!v)
                return QString();
            const long long s = static_cast<long long>(*v);
            return QStringLiteral("%1h%2m").arg(s / 3600).arg(s / 60 % 60, 2, 10, QLatin1Char('0'));
        };
        m_engine.addField(driving);
        PivotField driver = demoField(kDriver, "Kierowca", Kind::Text, Area::Row, 2, 130);
        driver.visible = false;
        m_engine.addField(driver);
        PivotField make = demoField(kMake, "Marka", Kind::Text, Area::Row, 3, 90);
        make.visible = false;
        m_engine.addField(make);
        m_engine.setSource(&m_source);
        m_model = std::make_unique<PivotModel>(m_engine);
        m_model->rebuild();

        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(6, 6, 6, 6);
        auto *split = new QSplitter(this);
        m_view = new PivotView(split);
        m_view->setModel(m_model.get());
        split->addWidget(m_view);
        if (chooser) {
            auto *c = new PivotFieldChooser(split);
            c->setModel(m_model.get());
            split->addWidget(c);
            // Sizes go by position in the splitter, so they are set after both widgets are in it.
            split->setSizes({950, 300});
        }
        layout->addWidget(split);
    }

    // One cell current, as after a click, once the window has its size.
    void clickCell(int row, int column)
    {
        // Making a cell current can scroll the view to it, so the scroll bars go back to 0
        // afterwards and the picture starts at the first row and column.
        m_view->setCurrentIndex(m_model->index(row, column));
        m_view->horizontalScrollBar()->setValue(0);
        m_view->verticalScrollBar()->setValue(0);
    }

    PivotView *view() const { return m_view; }

private:
    // Members are destroyed in reverse order: the model before the engine it was built on, and the
    // engine before the source it was given a pointer to. The view is a child widget and goes
    // after them, in the QWidget destructor.
    DemoSource m_source;
    PivotEngine m_engine;
    std::unique_ptr<PivotModel> m_model;
    PivotView *m_view = nullptr;
};

} // namespace

void registerPivotShots()
{
    registerShot(QStringLiteral("PivotView"), [] {
        auto *w = new DemoPivotWindow(false);
        w->resize(962, 350);
        w->clickCell(1, 2);
        return w;
    });
    registerShot(QStringLiteral("PivotView_PDF_strona1"), [] {
        // the pivot exported as the report windows export it, its first page rendered
        static QTemporaryDir dir;
        // The directory is static, so it outlives this call and is removed with its contents when
        // the program ends.
        const QString file = dir.filePath(QStringLiteral("tabele_przestawne.pdf"));
        // Declared before the export object and therefore destroyed after it, so the view's
        // pointer stays valid for as long as pdf holds it.
        DemoPivotWindow w(false);
        w.resize(962, 350);
        TOQarn_WydrukExportPDF pdf;
        pdf.Poziomo = true;
        pdf.Kompozycja = {w.view()};
        pdf.Kontrolka = w.view();
        pdf.Tytuly
                = {QStringLiteral("Wygenerowany przez: XML"), QStringLiteral("Tabele przestawne"),
                   QStringLiteral("Okres: 2026-01-01-2026-03-31")};
        pdf.EksportujPDF(file);
        auto *l = new QLabel();
        l->setAlignment(Qt::AlignCenter);
        l->setStyleSheet(QStringLiteral("background: #6d737b; padding: 14px;"));
        QPdfDocument doc;
        // An export that left no readable file shows up here, and the label then carries a text in
        // place of the page. The page count is asked for only after a successful load.
        if (doc.load(file) != QPdfDocument::Error::None || doc.pageCount() < 1) {
            l->setText(QStringLiteral("Brak strony 1"));
            return l;
        }
        // Pages are measured in points and drawn at 1.5 pixels a point: 842 by 595 points would
        // give 1263 by 893 pixels.
        const QSize size = (doc.pagePointSize(0) * 1.5).toSize();
        QImage page(size, QImage::Format_ARGB32_Premultiplied);
        // The rendered page can have a transparent background, so it is drawn over white.
        page.fill(Qt::white);
        QPainter p(&page);
        p.drawImage(0, 0, doc.render(0, size));
        p.end();
        l->setPixmap(QPixmap::fromImage(page));
        // The 28 is the style sheet's padding of 14 on both sides, so the page is shown uncropped.
        l->resize(size + QSize(28, 28));
        return l;
    });
    registerShot(QStringLiteral("PivotView_FieldChooser"), [] {
        auto *w = new DemoPivotWindow(true);
        // Less the layout's margins of 6, the splitter is 1258 wide: the 950 and 300 asked for,
        // with 8 left over.
        w->resize(1270, 350);
        w->clickCell(1, 2);
        return w;
    });
}

} // namespace velmo
