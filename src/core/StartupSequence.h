#pragma once

#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace velmo {

// An object of the start-up list whose creation handler runs once it stands in the owner list (its
// global already set), so that an immediate ending during the handler still destroys it.
class StartupObject
{
public:
    virtual ~StartupObject() = default;
    virtual void creationHandler() {}
};

// The long-lived windows and data modules of the program, created one after another in one fixed
// order, each fully before the next, kept in one owner list and destroyed in the reverse order at
// every ending, the immediate ones included. A slot whose subsystem does not exist yet holds a
// named placeholder, so the order never changes when the real object arrives.
class StartupSequence
{
public:
    struct Slot
    {
        const char *className;
        bool dataModule; // a non-visual container; the others are forms
    };
    static constexpr int kCount = 85;
    // 1-based positions of the objects the sequence itself cares about
    static constexpr int kMainWindow = 5;
    static constexpr int kGlobalState = 14;

    using Factory = std::function<std::unique_ptr<QObject>()>;
    // What happens to an exception escaping a creation handler: before the global state exists the
    // platform's plain report, from it on the program's exception handler.
    using CreationErrorHandler = std::function<void(int position, const char *className,
                                                    std::exception_ptr error)>;
    using ExitFunction = std::function<void(int code)>;

    StartupSequence();
    ~StartupSequence();
    StartupSequence(const StartupSequence &) = delete;
    StartupSequence &operator=(const StartupSequence &) = delete;

    static const std::array<Slot, kCount> &slots();
    // 1-based position of a class in the list, 0 when it is not one of them.
    static int positionOf(std::string_view className);

    // The running sequence (the one whose createAll is under way or done), or nullptr.
    static StartupSequence *instance();

    void setFactory(std::string_view className, Factory factory);
    void setCreationErrorHandler(CreationErrorHandler handler);
    // The last step of an immediate ending; by default the process ends (_Exit) with the code.
    void setExitFunction(ExitFunction exit);

    // Creates every object in order. An exception in a creation handler leaves the object in place
    // as far as it was built and creation goes on with the next one.
    void createAll();
    // Destroys the objects created so far, last created first. Safe to call twice.
    void destroyAll();

    int createdCount() const { return static_cast<int>(m_objects.size()); }
    QObject *object(std::string_view className) const;
    QObject *objectAt(int position) const; // 1-based

    // An orderly ending: the message loop ends (or is never entered) and main destroys the objects.
    void requestTerminate(int exitCode);
    bool terminateRequested() const { return m_terminate; }
    int exitCode() const { return m_exitCode; }

    // An immediate ending from wherever the program is: the objects created so far are destroyed in
    // reverse order (also one whose creation handler is still running), then the process ends.
    [[noreturn]] void endNow(int exitCode);

private:
    std::vector<Factory> m_factories;
    std::vector<std::unique_ptr<QObject>> m_objects;
    CreationErrorHandler m_onError;
    ExitFunction m_exit;
    bool m_terminate = false;
    int m_exitCode = 0;
};

// A slot whose object does not exist yet: a QObject named after its class.
class PlaceholderObject : public QObject, public StartupObject
{
    Q_OBJECT
public:
    explicit PlaceholderObject(const QString &className);
};

} // namespace velmo
