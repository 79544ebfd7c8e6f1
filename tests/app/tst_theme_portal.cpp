// The desktop portal side of the system look, against a fake portal on a private bus.
#include "platform/linux/portalappearance.h"
#include "support/privatebus.h"
#include "support/testmain.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>
#include <QtTest>

namespace {

const QString PORTAL_SERVICE = QStringLiteral("org.freedesktop.portal.Desktop");
// The fake portal object is exported at this path; a call to any other path finds no object.
const QString PORTAL_PATH = QStringLiteral("/org/freedesktop/portal/desktop");

// The accent colour as the portal sends it: three doubles in a D-Bus structure.
struct Rgb
{
    double red;
    double green;
    double blue;
};

// Marshals the three channels as one structure. The order red, green, blue must match the
// extraction operator below.
QDBusArgument &operator<<(QDBusArgument &argument, const Rgb &rgb)
{
    argument.beginStructure();
    argument << rgb.red << rgb.green << rgb.blue;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, Rgb &rgb)
{
    argument.beginStructure();
    argument >> rgb.red >> rgb.green >> rgb.blue;
    argument.endStructure();
    return argument;
}

}  // namespace

Q_DECLARE_METATYPE(Rgb)

// Answers Settings.Read the way xdg-desktop-portal does: the value wrapped in two variants,
// or org.freedesktop.portal.Error.NotFound for keys it does not have.
class FakePortal final : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    // The test thread sets values while Read runs on the portal thread, so both sides take the
    // mutex.
    void setValues(const QVariantMap &values)
    {
        const QMutexLocker lock(&_mutex);
        _values = values;
    }

public slots:
    // The key is looked up before the namespace is checked, so an unknown namespace is answered
    // with NotFound even when the key exists. The returned value is the reply's variant, and the
    // inner QDBusVariant adds the second layer.
    QDBusVariant Read(const QString &nameSpace, const QString &key)
    {
        QVariant value;
        {
            const QMutexLocker lock(&_mutex);
            value = _values.value(key);
        }
        if (nameSpace != QLatin1String("org.freedesktop.appearance") || !value.isValid()) {
            // After an error reply QtDBus sends the error and ignores the empty value returned
            // next.
            sendErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"), QStringLiteral("no such key"));
            return {};
        }
        return QDBusVariant(QVariant::fromValue(QDBusVariant(value)));
    }

private:
    // Guards _values, which both threads touch.
    QMutex _mutex;
    QVariantMap _values;
};

class TestThemePortal final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void readsPortal_data();
    void readsPortal();
    void withoutPortalFallsBack();
    void withoutBusFallsBack();

private:
    // The test's own bus. It is stopped in cleanupTestCase after both named connections are
    // dropped.
    velmora::testing::PrivateBus _bus;
    QThread _portalThread;
    // Owned here and deleted only after its thread has finished.
    FakePortal *_portal = nullptr;
    // Kept so every test can open its client connection to the same bus.
    QString _address;
};

void TestThemePortal::initTestCase()
{
    // Registered before any row sends an Rgb, so QVariant::fromValue(Rgb) can be marshalled.
    qDBusRegisterMetaType<Rgb>();
    if (!velmora::testing::PrivateBus::available()) {
        QSKIP("dbus-daemon is not installed");
    }
    // A bus of our own that activates nothing, so no real portal can answer.
    QVERIFY(_bus.start());
    _address = _bus.address();

    // The portal has its own named connection, so the service name belongs to it and not to the
    // client that asks.
    QDBusConnection portalBus = QDBusConnection::connectToBus(_address, QStringLiteral("fake-portal"));
    QVERIFY(portalBus.isConnected());
    // The portal answers on its own thread: the code under test blocks this one while it asks.
    _portal = new FakePortal;
    // The object is moved to the thread before it is exported, so QtDBus delivers its calls on
    // that thread.
    _portal->moveToThread(&_portalThread);
    _portalThread.start();
    QVERIFY(portalBus.registerObject(PORTAL_PATH, _portal, QDBusConnection::ExportAllSlots));
    QVERIFY(portalBus.registerService(PORTAL_SERVICE));
}

// The null check covers the run where the bus was missing and the portal never created. The
// connections are dropped before the thread stops so no call arrives while it is deleted.
void TestThemePortal::cleanupTestCase()
{
    if (_portal != nullptr) {
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-portal"));
        QDBusConnection::disconnectFromBus(QStringLiteral("client"));
        _portalThread.quit();
        _portalThread.wait();
        delete _portal;
    }
    _bus.stop();
}

void TestThemePortal::readsPortal_data()
{
    QTest::addColumn<QVariantMap>("values");
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("accent");
    // Wraps an Rgb in a QVariant so it travels as the structure type registered above.
    const auto rgb = [](double red, double green, double blue) { return QVariant::fromValue(Rgb {red, green, blue}); };
    QTest::newRow("prefers dark, orange accent")
        << QVariantMap {{QStringLiteral("color-scheme"), 1u}, {QStringLiteral("accent-color"), rgb(1.0, 0.5, 0.0)}}
        << "dark"
        << "#FF8000";
    QTest::newRow("no preference, accent unset")
        << QVariantMap {{QStringLiteral("color-scheme"), 0u}, {QStringLiteral("accent-color"), rgb(-1, -1, -1)}}
        << "light"
        << "#0078d4";
    QTest::newRow("prefers light") << QVariantMap {{QStringLiteral("color-scheme"), 2u}} << "light"
                                   << "#0078d4";
    QTest::newRow("keys missing") << QVariantMap() << "light"
                                  << "#0078d4";
    // A string where a number and a structure are expected must fall back to light and the default
    // accent.
    QTest::newRow("values of the wrong type")
        << QVariantMap {{QStringLiteral("color-scheme"), QStringLiteral("dark")},
                        {QStringLiteral("accent-color"), QStringLiteral("#112233")}}
        << "light"
        << "#0078d4";
}

void TestThemePortal::readsPortal()
{
    QFETCH(QVariantMap, values);
    QFETCH(QString, theme);
    QFETCH(QString, accent);
    _portal->setValues(values);
    // Reuses the connection named "client" if an earlier row opened it, because connectToBus
    // returns an existing connection of the same name.
    const QDBusConnection client = QDBusConnection::connectToBus(_address, QStringLiteral("client"));
    QVERIFY(client.isConnected());
    QCOMPARE(velmora::platform::portal_system_theme(client), theme);
    QCOMPARE(velmora::platform::portal_accent_color(client), accent);
}

void TestThemePortal::withoutPortalFallsBack()
{
    // With scheme 1 stored, a still-answering portal would give dark, so light proves the service
    // was gone.
    _portal->setValues({{QStringLiteral("color-scheme"), 1u}});
    QDBusConnection portalBus(QStringLiteral("fake-portal"));
    QVERIFY(portalBus.unregisterService(PORTAL_SERVICE));
    const QDBusConnection client = QDBusConnection::connectToBus(_address, QStringLiteral("client"));
    QCOMPARE(velmora::platform::portal_system_theme(client), QStringLiteral("light"));
    QCOMPARE(velmora::platform::portal_accent_color(client), QStringLiteral("#0078d4"));
    // Registers the service again for any test that runs after this one.
    QVERIFY(portalBus.registerService(PORTAL_SERVICE));
}

void TestThemePortal::withoutBusFallsBack()
{
    // Points at a socket file that does not exist inside the bus's folder, so the connection is
    // never made.
    const QDBusConnection nowhere = QDBusConnection::connectToBus(
        QStringLiteral("unix:path=") + _bus.file_path(QStringLiteral("no-such-socket")), QStringLiteral("nowhere"));
    QVERIFY(!nowhere.isConnected());
    QCOMPARE(velmora::platform::portal_system_theme(nowhere), QStringLiteral("light"));
    QCOMPARE(velmora::platform::portal_accent_color(nowhere), QStringLiteral("#0078d4"));
}

VELMORA_TEST_GUILESS_MAIN(TestThemePortal)
#include "tst_theme_portal.moc"
