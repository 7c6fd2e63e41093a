// The record of every configuration attribute, held against literal values in both directions.

#include <support/ConfigEnds.h>
#include <support/Trees.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace Support;
using namespace Support::ConfigEnds;

// Holds one table of changes, each paired with the literal record it must put on the stream, and
// runs it in several directions: sent at once, sent by a flush after a stall, received by a
// replica, and asked for by the peer. A run starts from a fresh tree and takes the steps in order,
// since later steps name children and ids that earlier ones made. The other tests hold the
// introduction of a tree, orphan records, answers to questions and notifications by id against
// literals in the same way.
struct Step {
  // Expected output in the sending tests and input in the receiving ones, so a wrong literal fails
  // on both sides.
  Record record;
  // A plain function pointer, so a change captures nothing and reaches its targets through the End
  // it is given. Children made by earlier steps are looked up there by name, as with
  // quilDesc("bus"), which lets one table drive any number of fresh ends.
  void (*change)(End&);
};

/// A change of every attribute, and of every sort that it can undergo. Each builds on those before.
std::vector<Step> const& script() {
  // The tree's own ids end at 27 and each new child takes the next in steps of four: rail 200 gets
  // 31, "margin" 35, the eeprom at 0x50 gets 39 and the one at 0x51, being a new child, 43. Ids of
  // deleted children are not used again. Inserting, removing or moving a step that makes a child
  // therefore shifts the literals of the steps after it, up to 67 for controller "c".
  static std::vector<Step> const steps{
      {sized(controllerId, 262, u8(1)),
       [](End& e) { e.controller->autoStartPowerProgramIs(true); }},
      {open(controllerId, 263, u32(2)),
       [](End& e) { e.controller->controllerStateIs(ControllerConfig::stateEnabled); }},
      {sized(controllerId, 386, u32(0xfedcba98)),
       [](End& e) { e.controller->generationIdReadVoltageIs(0xfedcba98); }},
      {sized(controllerId, 387, u32(12)),
       [](End& e) { e.controller->generationIdTemperatureIs(12); }},
      {sized(controllerId, 388, u8(1)), [](End& e) { e.controller->isMainControllerIs(true); }},
      {open(controllerId, 389, piece("slot 1")),
       [](End& e) { e.controller->locationIs("slot 1"); }},
      {open(controllerId, 389, piece("")), [](End& e) { e.controller->locationIs(""); }},
      {child(controllerId, 390, u8(200) + u64(0) + u64(0) + u64(31)),
       [](End& e) { e.controller->voltageRailIs(200, nullptr, nullptr); }},
      {open(controllerId, -390, u8(200)), [](End& e) { e.controller->voltageRailDel(200); }},
      {sized(controllerId, 391, u32(13)), [](End& e) { e.controller->reloadCauseSortKeyIs(13); }},
      {open(controllerId, 392, u32(7) + u32(3) + u32(2) + u32(5) + u8(1)),
       [](End& e) { e.controller->reloadCauseIs(7, {watchdog, mon, 5, true}); }},
      {open(controllerId, -392, u32(7)), [](End& e) { e.controller->reloadCauseDel(7); }},
      {open(controllerId, 393, u32(8) + u32(21) + u16(0x1234) + u8(1)),
       [](End& e) { e.controller->psocReloadCauseIs(8, {systemWatchdog, 0x1234, true}); }},
      {open(controllerId, -393, u32(8)), [](End& e) { e.controller->psocReloadCauseDel(8); }},
      {open(controllerId, 394, u32(9) + u32(6) + u32(4) + u32(0xf0)),
       [](End& e) { e.controller->pageFaultCauseIs(9, {overTemp, 4, 0xf0}); }},
      {open(controllerId, -394, u32(9)), [](End& e) { e.controller->pageFaultCauseDel(9); }},
      {open(controllerId, 395, u32(10) + u8(250) + u8(3)),
       [](End& e) { e.controller->externalVoltageRailIs(10, {250, 3}); }},
      {open(controllerId, -395, u32(10)), [](End& e) { e.controller->externalVoltageRailDel(10); }},
      {open(controllerId, 396, u32(1)), [](End& e) { e.controller->operationalModeIs(diagMode); }},
      {child(controllerId, 398, str("margin") + u64(35)),
       [](End& e) { e.controller->diagModeConfigIs("margin"); }},
      {open(controllerId, -398, str("margin")),
       [](End& e) { e.controller->diagModeConfigDel("margin"); }},
      {child(controllerId, 399, str("eeprom") + u8(2) + u8(0x50) + u64(39)),
       [](End& e) { e.controller->kernelPanicEepromQuilIs("eeprom", 2, 0x50); }},
      {child(controllerId, 399, str("eeprom") + u8(2) + u8(0x51) + u64(43)),
       [](End& e) { e.controller->kernelPanicEepromQuilIs("eeprom", 2, 0x51); }},
      {sized(controllerId, -399, ""), [](End& e) { e.controller->kernelPanicEepromQuilDel(); }},
      {open(controllerId, 400, u64(gpoId)),
       [](End& e) { e.controller->kernelPanicEepromWpIs(e.gpo); }},
      {open(controllerId, 400, u64(0)),
       [](End& e) { e.controller->kernelPanicEepromWpIs(nullptr); }},
      {sized(controllerId, 401, u8(0)), [](End& e) { e.controller->shutdownEnabledIs(false); }},
      {sized(controllerId, 402, u8(0)), [](End& e) { e.controller->pollingEnabledIs(false); }},
      {sized(controllerId, 403, u8(1)), [](End& e) { e.controller->configReadyIs(true); }},
      {open(controllerId, 404, piece("model")), [](End& e) { e.controller->modelNameIs("model"); }},
      {open(controllerId, 405, piece("main")), [](End& e) { e.controller->descriptionIs("main"); }},
      {sized(controllerId, 406, u8(1)), [](End& e) { e.controller->readyIs(true); }},
      {sized(controllerId, 407, u8(1)), [](End& e) { e.controller->debugPowerOffIs(true); }},

      {open(railId, 261, f64(0.75)), [](End& e) { e.rail->overrideVoutUvLimitIs(0.75); }},
      {open(railId, 262, f64(1.25)), [](End& e) { e.rail->overrideVoutOvLimitIs(1.25); }},
      {open(railId, 263, f64(-0.1)), [](End& e) { e.rail->overridePowerGoodOffIs(-0.1); }},
      {open(railId, 264, u64(sensorId)), [](End& e) { e.rail->sensorMibIs(e.sensor); }},
      {open(railId, 264, u64(0)), [](End& e) { e.rail->sensorMibIs(nullptr); }},

      {open(diagId, 258, u32(5)), [](End& e) { e.diag->commandIs(commandReadVoltage); }},
      {open(diagId, 259, u32(7) + piece("rail 3")),
       [](End& e) { e.diag->parameterIs(7, "rail 3"); }},
      {open(diagId, 259, u32(8) + piece("")), [](End& e) { e.diag->parameterIs(8, ""); }},
      {open(diagId, -259, u32(7)), [](End& e) { e.diag->parameterDel(7); }},
      {sized(diagId, 260, u32(4)), [](End& e) { e.diag->epochIs(4); }},
      {child(controllerId, 397, str("next") + u64(47)),
       [](End& e) { e.controller->diagCommandConfigIs("next"); }},
      {sized(controllerId, -397, ""), [](End& e) { e.controller->diagCommandConfigDel(); }},

      {open(modeId, 258, u32(1)), [](End& e) { e.mode->operationalModeIs(diagMode); }},
      {child(modeId, 259, str("step") + u64(51)),
       [](End& e) { e.mode->diagCommandConfigIs("step"); }},
      {sized(modeId, -259, ""), [](End& e) { e.mode->diagCommandConfigDel(); }},

      {child(configId, 258, busArguments() + u64(55)), [](End& e) { addBus(*e.config); }},
      {child(configId, 259, str("a") + str("Fan") + u64(55) + u64(0) + u64(0) + u64(59)),
       [](End& e) {
         // The first desc is the one that the step before made, hence 55 in the record; the two
         // null pointers travel as 0 and the new controller takes 59. The next two controllers get
         // 63 and 67, and the steps after them address those ids directly. The bus is deleted
         // last, after the controller that refers to it.
         e.config->realUcd9012ControllerIs("a", "Fan", e.config->quilDesc("bus"), nullptr, nullptr);
       }},
      {child(configId, 260, controllerArguments("b") + u64(63)),
       [](End& e) { e.config->realUcd9032ControllerIs("b", "", nullptr, nullptr, nullptr); }},
      {child(configId, 261, controllerArguments("c") + u64(67)),
       [](End& e) { e.config->realPsocControllerIs("c", "", nullptr, nullptr, nullptr); }},
      {sized(63, 406, u8(1)), [](End& e) { e.config->realUcd9032Controller("b")->readyIs(true); }},
      {sized(67, 262, u8(1)),
       [](End& e) { e.config->realPsocController("c")->autoStartPowerProgramIs(true); }},
      {open(configId, 262, u64(67)),
       [](End& e) { e.config->controllerIs(e.config->realPsocController("c")); }},
      {open(configId, -262, str("c")), [](End& e) { e.config->controllerDel("c"); }},
      {open(configId, -259, str("a")), [](End& e) { e.config->realUcd9012ControllerDel("a"); }},
      {open(configId, -260, str("b")), [](End& e) { e.config->realUcd9032ControllerDel("b"); }},
      {open(configId, -261, str("c")), [](End& e) { e.config->realPsocControllerDel("c"); }},
      {open(configId, -258, str("bus")), [](End& e) { e.config->quilDescDel("bus"); }},
  };
  return steps;
}

// No flush is asked for, so the record must be on the stream when the setter returns. A new child
// brings just its announcement here, without its values, unlike one that a flush announces.
TEST(ConfigRecords, EachChangeGoesOutAtOnceAsOneRecord) {
  for (FlowControl const flowControl : {FlowControl::stream, FlowControl::adapter}) {
    Source source({.flowControl = flowControl});
    for (auto const& [record, change] : script()) {
      change(source);
      ASSERT_EQ(source.written(), Records{record});
      // Catches a record that went out and was also kept for a later flush, which the comparison
      // above would not show.
      ASSERT_FALSE(source.endpoint.owes()) << record;
    }
  }
}

TEST(ConfigRecords, EachChangeThatFindsNoRoomGoesOutWithTheFlush) {
  for (FlowControl const flowControl : flowControls) {
    Source source({.flowControl = flowControl});
    for (auto const& [record, change] : script()) {
      source.stall();
      change(source);
      ASSERT_EQ(source.written(), Records{}) << record;

      // A child that a flush announces follows with its own values.
      Records records = source.flushed();
      // Keeps the records of the entity that was changed. When rail 200 is made, for example, the
      // child record belongs to entity 15 and stays, while the values of the new rail belong to 31
      // and go.
      std::erase_if(records, [id = record.entityId](auto& each) { return each.entityId != id; });
      ASSERT_EQ(records, Records{record});
    }
  }
}

TEST(ConfigRecords, EachRecordIsAppliedWithoutAnEchoAndPassedOnToOtherStreams) {
  for (Access const access : {Access::writable, Access::readOnly}) {
    Source model;
    Replica replica(access);
    Link onward;
    // The targets of references get their ids before the tree does. A reference to an entity
    // without an id would wait, and the third tree would lag behind at the steps for 264 and 400.
    onward.mirror(replica.gpo);
    onward.mirror(replica.sensor);
    Zix::Ptr const third = onward.mirror(replica.config);

    for (auto const& [record, change] : script()) {
      SCOPED_TRACE(record);
      // The model changes through its setters and the replica through the literal record alone.
      // The replica adopts the child ids in the records, so a later record for entity 63 finds the
      // controller that an earlier one made.
      change(model);
      replica.receive({record});
      onward.settle();
      ASSERT_EQ(describe(*replica.config), describe(*model.config));
      ASSERT_EQ(describe(*third), describe(*model.config));
      // Checked at each step, so that an echo is pinned to the record that caused it.
      ASSERT_EQ(replica.flushed(), Records{});
    }
  }
}

TEST(ConfigRecords, EachRecordOnAGivenInputIsAnsweredEvenForAReadOnlyPeer) {
  Source source({}, Access::readOnly);
  for (auto const& [record, change] : script()) {
    change(source);
    // Discards the record that the change itself sent, so that the flush below holds nothing but
    // the answer.
    source.written();
    // The question is the record of the state just reached, so the answer has to equal it, for a
    // deletion as much as for a value.
    source.ask(record);
    ASSERT_EQ(source.flushed(), Records{record});
  }
}

TEST(ConfigRecords, TheAnswerIsThePresentStateAndNothingIsApplied) {
  Source source;
  std::string const before = describe(*source.config);
  // Each question states something other than what the tree holds. Value and deletion may trade
  // places: cause 7 is not there, so asking with its value brings its deletion, and asking with
  // the deletion of rail 1 brings the rail. The value need not be well formed, as "no piece"
  // shows. A reference in 262 supplies its key through its target: id 15 leads to the name "ucd",
  // which is no member yet, so the answer is -262 with that name.
  for (auto const& [question, answer] : std::vector<std::pair<Record, Record>>{
           {sized(controllerId, 401, u8(0)), sized(controllerId, 401, u8(1))},
           {open(controllerId, 389, "no piece"), open(controllerId, 389, piece(""))},
           {open(controllerId, 400, u64(gpoId)), open(controllerId, 400, u64(0))},
           {causeRecord(7, 1), open(controllerId, -392, u32(7))},
           {open(diagId, 259, u32(7) + piece("x")), open(diagId, -259, u32(7))},
           {railRecord(2, 5), open(controllerId, -390, u8(2))},
           {open(controllerId, -390, u8(1)), railRecord(1, railId)},
           {sized(controllerId, -397, ""), child(controllerId, 397, str("diag") + u64(diagId))},
           {open(configId, 262, u64(controllerId)), open(configId, -262, str("ucd"))},
       }) {
    source.ask(question);
    EXPECT_EQ(source.flushed(), Records{answer});
  }
  // Id 0 is how a null reference travels, so there is no target to take a key from and the
  // question is refused.
  EXPECT_THROW(source.ask(open(configId, 262, u64(0))), Zix::RangeException);
  // Compared after the refusal too, so neither an answered nor a refused question may leave a
  // change.
  EXPECT_EQ(describe(*source.config), before);
}

TEST(ConfigRecords, AnOfferedTreeGoesOutParentsFirstAndInOrderOfAttribute) {
  // The raw bits that the rail's 261, 262 and 263 go out with before anything sets them, given as
  // an integer to keep the comparison exact.
  std::string const unset = u64(0xfff0000000000000);
  // The three roots come first, each with its offer. Then entity 11 goes through its attributes
  // from 258 to 262, followed by 15 and its children 19, 23 and 27, which got their ids as 390,
  // 397 and 398 were reached. A collection has its markers even when it is empty; a single child
  // has none and is sent as a deletion when absent, like -399 and -259. complete(11) comes after
  // the last value of the whole tree.
  Records const expected{
      // clang-format off
      orphan({"Fru::Gpo"}, str("wp"), 3), offer(3, true),
      orphan({"EntityMib::Sensor"}, str("vout"), 7), offer(7, true),
      orphan({"Hardware::Ucd9012::Config"}, str("config"), 11), offer(11, true),
      complete(3), complete(7),

      beginMarker(11, 258), endMarker(11, 258),
      beginMarker(11, 259), child(11, 259, controllerArguments("ucd", "Main") + u64(15)),
      endMarker(11, 259),
      beginMarker(11, 260), endMarker(11, 260),
      beginMarker(11, 261), endMarker(11, 261),
      beginMarker(11, 262), endMarker(11, 262),

      sized(15, 262, u8(0)), open(15, 263, u32(0)),
      sized(15, 386, u32(0)), sized(15, 387, u32(0)), sized(15, 388, u8(0)),
      open(15, 389, piece("")),
      beginMarker(15, 390), railRecord(1, 19), endMarker(15, 390),
      sized(15, 391, u32(0)),
      beginMarker(15, 392), endMarker(15, 392),
      beginMarker(15, 393), endMarker(15, 393),
      beginMarker(15, 394), endMarker(15, 394),
      beginMarker(15, 395), endMarker(15, 395),
      open(15, 396, u32(0)),
      child(15, 397, str("diag") + u64(23)),
      beginMarker(15, 398), child(15, 398, str("mode") + u64(27)), endMarker(15, 398),
      sized(15, -399, ""), open(15, 400, u64(0)),
      sized(15, 401, u8(1)), sized(15, 402, u8(1)), sized(15, 403, u8(0)),
      open(15, 404, piece("")), open(15, 405, piece("")),
      sized(15, 406, u8(0)), sized(15, 407, u8(0)),

      open(19, 261, unset), open(19, 262, unset), open(19, 263, unset), open(19, 264, u64(0)),
      open(23, 258, u32(0)), beginMarker(23, 259), endMarker(23, 259), sized(23, 260, u32(0)),
      open(27, 258, u32(0)), sized(27, -259, ""),
      complete(11),
      // clang-format on
  };
  for (FlowControl const flowControl : flowControls) {
    // The flow control may change when records are written, but not which ones or in what order.
    EXPECT_EQ(Source({.flowControl = flowControl}).introduction, expected);
  }
}

// Makes a controller that belongs to no config, with null for its three references, and returns it
// as an Entity so that the four kinds fit into one table. The two strings must match the arguments
// that the test below expects.
template <class Kind>
Zix::Ptr<Zix::Entity> bareController() {
  return Zix::make<Kind>("c", "Fan", nullptr, nullptr, nullptr);
}

TEST(ConfigRecords, AnOrphanRecordHoldsTheTypesTheArgumentsAndTheId) {
  std::string const ours = "Hardware::Ucd9012::";
  std::string const common = ours + "ControllerConfig";
  std::string const base = "Hardware::PowerController::ControllerConfig";
  std::string const arguments = controllerArguments("c", "Fan");

  // Types are listed from the most derived down to the base, and they alone tell the four
  // controllers apart, since the arguments are the same. The rail takes 31 first; its status, not
  // yet on the stream, then takes 35, but the record of the status goes out ahead because the
  // arguments of the rail refer to it.
  for (auto const& [entity, expected] : std::vector<std::pair<Zix::Ptr<Zix::Entity>, Records>>{
           {Zix::make<Ucd9012DiagConfig>("d"),
            {orphan({ours + "Ucd9012DiagConfig"}, str("d"), 31)}},
           {Zix::make<Ucd9012DiagModeConfig>("m"),
            {orphan({ours + "Ucd9012DiagModeConfig"}, str("m"), 31)}},
           {bareController<ControllerConfig>(), {orphan({common, base}, arguments, 31)}},
           {bareController<Ucd9012ControllerConfig>(),
            {orphan({ours + "Ucd9012ControllerConfig", common, base}, arguments, 31)}},
           {bareController<Ucd9032ControllerConfig>(),
            {orphan({ours + "Ucd9032ControllerConfig", common, base}, arguments, 31)}},
           {bareController<PsocControllerConfig>(),
            {orphan({ours + "PsocControllerConfig", common, base}, arguments, 31)}},
           {Zix::make<VoltageRailConfig>(std::uint8_t{9}, nullptr,
                                         Zix::make<Environment::Power::VoltageRailStatus>("env")),
            {orphan({"Environment::Power::VoltageRailStatus"}, str("env"), 35),
             orphan({ours + "VoltageRailConfig"}, u8(9) + u64(0) + u64(35), 31)}},
       }) {
    // A new source for each case keeps the first free id at 31.
    Source source;
    entity->zixNboAttrLogSaIs(Flags::sendEnabled, 1, source.endpoint.out(), nullptr)
        ->doSerializeOrphan();
    EXPECT_EQ(source.written(), expected);
    // At once just the orphan records go out; the flush has to follow with further records under
    // the new id.
    EXPECT_THAT(source.flushed(), testing::Contains(testing::Field(&Record::entityId, 31U)));
  }
}

TEST(ConfigRecords, ANotificationByIdRunsTheHandlerOfThatAttribute) {
  Source source;
  // Keys are handed over as void pointers, so each variable needs the exact key type of its
  // attribute and must live until the loop has ended.
  std::uint8_t rail = 1;
  // Four different bytes, so a key read in the wrong width or order gives another record than the
  // expected one.
  unsigned number = 0x01020304;
  Zix::Name name = "gone";
  struct Case {
    Zix::Ptr<Zix::Entity> entity;
    Zix::AttributeId attribute;
    void* key;
    Records expected;
  };
  // The state of the tree decides the sign of the record, not the sign of the notification: -390
  // with rail 1, which is there, sends the rail, while 395 with an unknown key sends a deletion. A
  // negative id runs the handler of a collection. For a single child or a plain value, such as
  // -399 or -401, it runs nothing, and neither does an id without a handler, such as 408.
  for (auto const& [entity, attribute, key, expected] : std::vector<Case>{
           {source.controller, 262, nullptr, {sized(controllerId, 262, u8(0))}},
           {source.controller, 404, nullptr, {open(controllerId, 404, piece(""))}},
           {source.controller, -390, &rail, {railRecord(1, railId)}},
           {source.controller, 395, &number, {open(controllerId, -395, u32(number))}},
           {source.controller, 399, nullptr, {sized(controllerId, -399, "")}},
           {source.config, -262, &name, {open(configId, -262, str("gone"))}},
           {source.diag, 259, &number, {open(diagId, -259, u32(number))}},
           {source.controller, -399, nullptr, {}},
           {source.controller, -401, nullptr, {}},
           {source.controller, 408, nullptr, {}},
           {source.mode, -259, nullptr, {}},
           {source.rail, 258, nullptr, {}},
       }) {
    source.adapter(entity)->doNotification(attribute, key);
    EXPECT_EQ(source.flushed(), expected) << attribute;
  }
  // The handler of a collection needs its key, so a null one is refused.
  EXPECT_THROW(source.adapter(source.controller)->doNotification(392, nullptr),
               Zix::RangeException);
}

}  // namespace
