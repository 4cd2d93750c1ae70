/*
 * Exercises a service locator that stores instances by service name, and the injection that fills
 * an object's members from it. The fixture types describe their injectable members in a table of
 * fields and properties, each with a tag; ResolveInjection takes the table of the static type,
 * picks the entries matching the requested tag and looks up their services. The fixtures are
 * shaped to expose ordering, double marks, unsuitable member types and inheritance. A final case
 * layers one locator over another and checks which instance wins.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/services/ServiceLocator.h"
#include "core/services/ServiceLocatorExtensions.h"

namespace Fixtures {

class IAlpha {
public:
    using ServiceInterface = IAlpha;
    // Here the service name equals the full type name; the other interface below uses a shorter
    // one, so tests can tell the two names apart.
    static constexpr std::string_view ServiceName = "Fixtures.IAlpha";
    virtual ~IAlpha() = default;
};
// Inherits both the interface alias and the service name, which is why an instance is registered
// under the interface's name rather than its own.
class Alpha final : public IAlpha {};

class IBeta {
public:
    using ServiceInterface = IBeta;
    static constexpr std::string_view ServiceName = "IBeta";
    virtual ~IBeta() = default;
};
class Beta final : public IBeta {};

// Declares no service interface or name, so providing, resolving or injecting it is an error.
struct PlainRecord {};

class Component {
public:
    static void DeclareInjections(Orvane::InjectTable<Component>& table) {
        // The two members carry different tags, so one injection call fills at most one of them.
        table.Field(&Component::_alpha, "").Field(&Component::_beta, "entity");
    }
    std::shared_ptr<IAlpha> _alpha;
    std::shared_ptr<IBeta> _beta;
};

// Fields are filled before properties: the setter sees whether the field is already set.
class Ordered {
public:
    static void DeclareInjections(Orvane::InjectTable<Ordered>& table) {
        // The field is deliberately listed between two properties, so filling in table order would
        // call SetBeta before the field is set.
        table.Property(&Ordered::SetBeta, "").Field(&Ordered::_alpha, "").Property(&Ordered::SetGamma, "");
    }
    void SetGamma(const std::shared_ptr<IAlpha>& gamma) { _gamma = gamma; }
    std::shared_ptr<IAlpha> _gamma;
    void SetBeta(std::shared_ptr<IBeta> beta) {
        _beta = std::move(beta);
        // Records whether the field was already filled at the moment the setter ran; checking
        // after the injection could not show that.
        alphaSetFirst = _alpha != nullptr;
    }
    std::shared_ptr<IAlpha> _alpha;
    std::shared_ptr<IBeta> _beta;
    bool alphaSetFirst = false;
};

class TwoTagsOnOneMember {
public:
    static void DeclareInjections(Orvane::InjectTable<TwoTagsOnOneMember>& table) {
        // The valid member comes first, so it would already be filled if the double mark were
        // noticed only on reaching the second member.
        table.Field(&TwoTagsOnOneMember::_beta, "").Field(&TwoTagsOnOneMember::_alpha, {"", "entity"});
    }
    std::shared_ptr<IAlpha> _alpha;
    std::shared_ptr<IBeta> _beta;
};

class ListedTwice {
public:
    static void DeclareInjections(Orvane::InjectTable<ListedTwice>& table) {
        // Listing a member twice counts as a double mark even when both entries have the same tag.
        table.Field(&ListedTwice::_alpha, "").Field(&ListedTwice::_alpha, "");
    }
    std::shared_ptr<IAlpha> _alpha;
};

class NotAService {
public:
    static void DeclareInjections(Orvane::InjectTable<NotAService>& table) {
        // The unsuitable member sits between two good ones, which shows how far injection gets
        // before it stops.
        table.Field(&NotAService::_alpha, "").Field(&NotAService::_plain, "").Field(&NotAService::_beta, "");
    }
    std::shared_ptr<IAlpha> _alpha;
    std::shared_ptr<PlainRecord> _plain;
    std::shared_ptr<IBeta> _beta;
};

class BaseView {
public:
    static void DeclareInjections(Orvane::InjectTable<BaseView>& table) { table.Field(&BaseView::_alpha, ""); }
    std::shared_ptr<IAlpha> _alpha;
};
class DerivedView : public BaseView {
public:
    static void DeclareInjections(Orvane::InjectTable<DerivedView>& table) {
        // The base member is listed again because a derived type's table is used on its own; the
        // base class's table is not merged in.
        table.Field(&DerivedView::_beta, "").Field(&BaseView::_alpha, "");
    }
    std::shared_ptr<IBeta> _beta;
};

}  // namespace Fixtures

namespace {

using namespace Orvane;
using namespace Fixtures;
namespace Ext = Orvane::ServiceLocatorExtensions;

// Returns the text of a standard exception, or a fixed marker when nothing is thrown, so a missing
// error shows up as a plain string mismatch. Exceptions of other types pass through.
std::string MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "(no error)";
}

TEST(ServiceLocator, RegistersByServiceNameAndReplaces) {
    ServiceLocator locator;
    auto first = std::make_shared<Alpha>();
    auto second = std::make_shared<Alpha>();
    Ext::Provide(locator, first);
    Ext::Provide(locator, second);
    // The second registration under the same name replaces the first without an error.
    EXPECT_EQ(Ext::Resolve<IAlpha>(locator), second);
    // The class is found under its interface's name, also when asked for as the class.
    EXPECT_EQ(Ext::Resolve<Alpha>(locator), second);
    EXPECT_EQ(Type::Of<Alpha>().ServiceName(), "Fixtures.IAlpha");
    EXPECT_EQ(Type::Of<Beta>().ServiceName(), "IBeta");
    // The full name keeps the namespace although the service name leaves it out; the
    // missing-service message further down uses the full name.
    EXPECT_EQ(Type::Of<IBeta>().FullName(), "Fixtures.IBeta");
    EXPECT_EQ(&ServiceLocator::Instance(), &ServiceLocator::Instance());
}

TEST(ServiceLocator, NullIsARegisteredValue) {
    ServiceLocator locator;
    locator.Provide(Type::Of<IAlpha>(), nullptr);
    // Starts out non-null, so finding null afterwards proves that the call overwrote it with the
    // registered value.
    ServiceInstance found = std::make_shared<Alpha>();
    EXPECT_TRUE(locator.TryResolve(Type::Of<IAlpha>(), found));
    EXPECT_TRUE(found.IsNull());
    EXPECT_EQ(Ext::Resolve<IAlpha>(locator), nullptr);
}

TEST(ServiceLocator, Errors) {
    ServiceLocator locator;
    std::shared_ptr<IBeta> beta = std::make_shared<Beta>();
    EXPECT_FALSE(Ext::TryResolve(locator, beta));
    // A failed try clears the caller's pointer instead of leaving the earlier instance in it.
    EXPECT_EQ(beta, nullptr);

    // The mismatch is accepted at registration, since the instance is simply stored under the name
    // given. It surfaces only when the service is resolved and cast to the interface, in the try
    // form as well.
    locator.Provide(Type::Of<IAlpha>(), std::make_shared<Beta>());
    const struct {
        const char* name;
        std::function<void()> action;
        std::string message;
    } cases[] = {
        {"resolve missing", [&] { (void)Ext::Resolve<IBeta>(locator); },
         "Cannot find the requested service: Fixtures.IBeta"},
        {"resolve plain type", [&] { (void)Ext::Resolve<PlainRecord>(locator); },
         "The requested service is not registered: PlainRecord"},
        {"provide plain type", [&] { Ext::Provide(locator, std::make_shared<PlainRecord>()); },
         "The requested service is not registered: PlainRecord"},
        {"wrong class under a name", [&] { (void)Ext::Resolve<IAlpha>(locator); },
         "Unable to cast object of type 'Fixtures.Beta' to type 'Fixtures.IAlpha'."},
        {"wrong class, try form",
         [&] {
             std::shared_ptr<IAlpha> a;
             Ext::TryResolve(locator, a);
         },
         "Unable to cast object of type 'Fixtures.Beta' to type 'Fixtures.IAlpha'."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MessageOf(c.action), c.message) << c.name;
    }
    // The message alone does not fix the exception type, so callers that catch this class get
    // their own check.
    EXPECT_THROW((void)Ext::Resolve<IAlpha>(locator), InvalidCastException);
}

TEST(Injection, FillsOnlyMembersOfTheTag) {
    ServiceLocator locator;
    auto alpha = std::make_shared<Alpha>();
    auto beta = std::make_shared<Beta>();
    Ext::Provide(locator, alpha);
    Ext::Provide(locator, beta);

    const struct {
        std::string tag;
        bool alphaSet;
        bool betaSet;
    } cases[] = {{"", true, false}, {"entity", false, true}, {"other", false, false}};
    for (const auto& c : cases) {
        Component component;
        locator.ResolveInjection(component, c.tag);
        EXPECT_EQ(component._alpha != nullptr, c.alphaSet) << c.tag;
        EXPECT_EQ(component._beta != nullptr, c.betaSet) << c.tag;
    }
}

TEST(Injection, InjectingAgainSetsTheMembersAgain) {
    ServiceLocator locator;
    Ext::Provide(locator, std::make_shared<Alpha>());
    Component component;
    locator.ResolveInjection(component, "");
    auto replacement = std::make_shared<Alpha>();
    Ext::Provide(locator, replacement);
    // Injection overwrites a member that is already set, so repeating the call picks up a replaced
    // registration.
    locator.ResolveInjection(component, "");
    EXPECT_EQ(component._alpha, replacement);
}

TEST(Injection, MissingServiceLeavesTheMemberAsItWas) {
    ServiceLocator locator;
    Ext::Provide(locator, std::make_shared<Alpha>());
    Ordered ordered;
    auto earlier = std::make_shared<Beta>();
    ordered._beta = earlier;
    // No beta service is registered, and that is not an error: its setter is not called, the
    // earlier value stays, and the other members are still filled.
    locator.ResolveInjection(ordered, "");
    EXPECT_NE(ordered._alpha, nullptr);
    EXPECT_EQ(ordered._beta, earlier);
}

TEST(Injection, FieldsBeforeProperties) {
    ServiceLocator locator;
    Ext::Provide(locator, std::make_shared<Alpha>());
    Ext::Provide(locator, std::make_shared<Beta>());
    Ordered ordered;
    locator.ResolveInjection(ordered, "");
    EXPECT_TRUE(ordered.alphaSetFirst);
    // The field and the second property ask for the same service, so both end up with the one
    // registered instance.
    EXPECT_EQ(ordered._gamma, ordered._alpha);
}

TEST(Injection, MultipleMarksFailForEveryTag) {
    ServiceLocator locator;
    Ext::Provide(locator, std::make_shared<Beta>());
    // The tag \"unused\" matches no member, yet the call still fails: the marks are checked for
    // the whole table, not just for the requested tag.
    for (const std::string tag : {"", "entity", "unused"}) {
        TwoTagsOnOneMember twoTags;
        EXPECT_EQ(MessageOf([&] { locator.ResolveInjection(twoTags, tag); }), "Multiple inject attributes") << tag;
        // The service for this member is registered, so a null here shows that the check runs
        // before any member is filled.
        EXPECT_EQ(twoTags._beta, nullptr);
        ListedTwice twice;
        EXPECT_EQ(MessageOf([&] { locator.ResolveInjection(twice, tag); }), "Multiple inject attributes") << tag;
    }
}

TEST(Injection, MemberOfNoServiceTypeStopsTheCallAfterEarlierMembers) {
    ServiceLocator locator;
    Ext::Provide(locator, std::make_shared<Alpha>());
    Ext::Provide(locator, std::make_shared<Beta>());
    NotAService target;
    EXPECT_EQ(MessageOf([&] { locator.ResolveInjection(target, ""); }),
              "The requested service is not registered: PlainRecord");
    // Members filled before the error keep their values, as nothing is rolled back, while the
    // member after it stays null although its service is registered.
    EXPECT_NE(target._alpha, nullptr);
    EXPECT_EQ(target._beta, nullptr);
}

TEST(Injection, UsesTheStaticTypeNamedAtTheCall) {
    ServiceLocator locator;
    Ext::Provide(locator, std::make_shared<Alpha>());
    Ext::Provide(locator, std::make_shared<Beta>());
    DerivedView asBase;
    // The cast selects the base class's table, so the derived member stays empty even though the
    // object has it and its service is available.
    locator.ResolveInjection(static_cast<BaseView&>(asBase), "");
    EXPECT_NE(asBase._alpha, nullptr);
    EXPECT_EQ(asBase._beta, nullptr);
    DerivedView asDerived;
    locator.ResolveInjection(asDerived, "");
    EXPECT_NE(asDerived._alpha, nullptr);
    EXPECT_NE(asDerived._beta, nullptr);
}

TEST(ExtendServiceLocator, OwnInstancesWinOverTheFallback) {
    ServiceLocator fallback;
    auto fallbackAlpha = std::make_shared<Alpha>();
    auto fallbackBeta = std::make_shared<Beta>();
    Ext::Provide(fallback, fallbackAlpha);
    Ext::Provide(fallback, fallbackBeta);
    auto extended = Ext::Extend(fallback);
    auto ownAlpha = std::make_shared<Alpha>();
    Ext::Provide(*extended, ownAlpha);

    EXPECT_EQ(Ext::Resolve<IAlpha>(*extended), ownAlpha);
    EXPECT_EQ(Ext::Resolve<IBeta>(*extended), fallbackBeta);
    // Providing on the extended locator stores the instance there only; the fallback keeps its own
    // registration.
    EXPECT_EQ(Ext::Resolve<IAlpha>(fallback), fallbackAlpha);

    Component component;
    // Injection follows the same order as Resolve: the own instance for the empty tag here, and
    // the fallback's instance for \"entity\" below, where the extended locator has none of its
    // own.
    extended->ResolveInjection(component, "");
    EXPECT_EQ(component._alpha, ownAlpha);
    extended->ResolveInjection(component, "entity");
    EXPECT_EQ(component._beta, fallbackBeta);
}

}  // namespace
