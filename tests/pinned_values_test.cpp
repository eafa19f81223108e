// Raw values of each computing routine at a few dates and places, to the last bit, as the routines
// gave them when these tables were made. A change that moves any of them (a reordered sum, another
// tolerance, a search started elsewhere) is caught here, before it reaches a printed minute. Each
// value is compared exactly or to one unit in the last place; a deliberate change of a result
// regenerates its table and says why.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <iomanip>
#include <span>
#include <string_view>

#include "almanac/day_details.h"
#include "calendar/apparent_longitudes.h"
#include "calendar/eclipses.h"
#include "calendar/moon_age.h"
#include "calendar/moon_phases.h"
#include "calendar/precise_events.h"
#include "calendar/solar_terms.h"
#include "core/delta_t.h"
#include "core/jst_minute.h"
#include "core/observer_geometry.h"
#include "moon/moon_events.h"
#include "moon/moon_position.h"
#include "sun/sun_events.h"
#include "sun/sun_position.h"
#include "test_support.h"

namespace nuvelo {
namespace {

using testing_support::StateAt;
using testing_support::TokyoAt;

// The value equals the pinned one or is the next double towards it.
::testing::AssertionResult WithinOneUlp(double actual, double pinned) {
  if (actual == pinned || std::nextafter(pinned, actual) == actual) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << std::setprecision(17) << actual << " is not the pinned " << pinned;
}

template <std::size_t N>
void ExpectPinned(const std::array<double, N>& actual, const std::array<double, N>& pinned) {
  for (std::size_t i = 0; i < N; ++i) EXPECT_TRUE(WithinOneUlp(actual[i], pinned[i])) << "value " << i;
}

struct Place {
  double Longitude, Latitude, Elevation;  // world geodetic, as entered
};
// Tokyo, Sapporo and Naha.
constexpr Place kPlaces[] = {{139.741464, 35.657694, 0}, {141.354376, 43.062096, 20}, {127.681132, 26.212401, 5}};

CalcState StateOn(int place, const CalendarDate& date) {
  const Place& p = kPlaces[place];
  return StateAt(p.Longitude, p.Latitude, p.Elevation, date.Year, date.Month, date.Day);
}

::testing::Message Trace(int place, const CalendarDate& date) {
  return ::testing::Message() << "place " << place << ", " << date.Year << "-" << date.Month << "-" << date.Day;
}

// T: Julian years from J2000.0.
template <std::size_t N>
struct AtElapsedYears {
  double T;
  std::array<double, N> Pinned;
};

template <std::size_t N>
struct AtPlaceAndDate {
  int Place;
  CalendarDate Date;
  std::array<double, N> Pinned;
};

template <std::size_t N>
struct AtJulianDate {
  double JulianDate;  // TT
  std::array<double, N> Pinned;
};

// clang-format off

// Longitude (degrees, unreduced) and distance (au).
TEST(PinnedValues, SunPositionAt) {
  const AtElapsedYears<2> kCases[] = {
    {-0.0137, {275.26840018281183, 0.98341322401265874}},
    {0.12379999999999999, {326.32804036257005, 0.98769325958145182}},
    {0.2447, {10.457983092460685, 0.99900945335766433}},
    {0.59999999999999998, {135.4196846921277, 1.0140141238526137}},
    {1.0099, {284.06346153495377, 0.98329377708683552}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.T);
    const SunPlace sun = SunPositionAt(c.T);
    ExpectPinned<2>({sun.Longitude, sun.Distance}, c.Pinned);
  }
}

// Longitude, latitude and horizontal parallax, degrees.
TEST(PinnedValues, MoonPositionAt) {
  const AtElapsedYears<3> kCases[] = {
    {-0.0137, {159.92234666587774, 3.0789696266897049, 0.96947310745963255}},
    {0.12379999999999999, {92.693130791831933, -2.7055100184112879, 0.99990617305040808}},
    {0.2447, {311.80861746848768, -0.93274198964579169, 0.9179772025246854}},
    {0.59999999999999998, {232.37886825777591, 4.6579448671289629, 0.9219744084309397}},
    {1.0099, {30.998882987197625, -5.1116926034661763, 0.95260406683728072}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.T);
    const MoonPlace moon = MoonPositionAt(c.T);
    ExpectPinned<3>({moon.Longitude, moon.Latitude, moon.Parallax}, c.Pinned);
  }
}

// ΔT for the year 2000 + 100 T (seconds), the obliquity (degrees) and the local sidereal angle at
// 139.741464° east with 0.3 of a day added (degrees).
TEST(PinnedValues, DeltaTObliquityAndSiderealAngle) {
  const AtElapsedYears<3> kCases[] = {
    {-0.0137, {63.281782000000057, 23.4392927815754, 208.26995850266417}},
    {0.12379999999999999, {66.718482000000023, 23.439274900800402, 257.77101732695132}},
    {0.2447, {69.157574999999994, 23.439259178722601, 301.29594832348175}},
    {0.59999999999999998, {117.28790000000006, 23.4392129748, 69.206684335564432}},
    {1.0099, {185.36071032499964, 23.4391596705842, 216.77384081086825}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.T);
    ExpectPinned<3>({DeltaTSeconds(2000.0 + 100.0 * c.T), ObliquityDeg(c.T), LocalSiderealDeg(c.T, 0.3, 139.741464)},
                    c.Pinned);
  }
}

// The record's sun events (rise, set, dawn, dusk with their azimuths; transit with its altitude), then
// the sun's morning passage of -12°, its evening passage of +6° and the settled sunrise, in hours.
TEST(PinnedValues, SunEvents) {
  const AtPlaceAndDate<13> kCases[] = {
    {0, {2000, 1, 1}, {6.8398075103759766, 118.14778900146484, 16.633720397949219, 241.90248107910156, 6.2476134300231934, 113.19064331054688, 17.225576400756836, 246.86137390136719, 11.735101699829102, 31.308473587036133, 5.8387407669850466, 15.974450552201571, 6.840313141040065}},
    {0, {2012, 5, 21}, {4.530616283416748, 64.198280334472656, 18.731372833251953, 295.9642333984375, 3.9221646785736084, 58.620578765869141, 19.340923309326172, 301.5615234375, 11.62691593170166, 74.594924926757812, 3.4650272081887623, 18.117997235276238, 4.5301669385057561}},
    {0, {2024, 6, 21}, {4.4251747131347656, 59.99078369140625, 19.003067016601562, 300.00836181640625, 3.7884469032287598, 54.112686157226562, 19.63978385925293, 305.88619995117188, 11.714117050170898, 77.785026550292969, 3.3033741417936415, 18.37031635071877, 4.4251746447230023}},
    {0, {2100, 12, 31}, {6.8342022895812988, 118.17809295654297, 16.625265121459961, 241.86970520019531, 6.2418594360351562, 113.21983337402344, 17.217287063598633, 246.82962036132812, 11.728148460388184, 31.283937454223633, 5.832927087055725, 15.965798205726326, 6.8347437461044143}},
    {1, {2000, 1, 1}, {7.0811405181884766, 121.33518218994141, 16.17835807800293, 238.72404479980469, 6.4085993766784668, 114.69972991943359, 16.850414276123047, 245.36102294921875, 11.627506256103516, 23.912931442260742, 5.9505829857243056, 15.408269089307357, 7.0814593504395589}},
    {1, {2012, 5, 21}, {4.075554370880127, 60.751579284667969, 18.974123001098633, 299.44329833984375, 3.3666510581970215, 53.170116424560547, 19.684810638427734, 307.05517578125, 11.519356727600098, 67.191268920898438, 2.8146687176208842, 18.277412101549615, 4.0752072515899629}},
    {1, {2024, 6, 21}, {3.9023551940917969, 55.887855529785156, 19.310739517211914, 304.11123657226562, 3.1462969779968262, 47.750068664550781, 20.066778182983398, 312.24856567382812, 11.606541633605957, 70.3822021484375, 2.5395150039858594, 18.585238041948486, 3.9023552339891472}},
    {1, {2100, 12, 31}, {7.0760030746459961, 121.36993408203125, 16.169380187988281, 238.68638610839844, 6.4032497406005859, 114.73253631591797, 16.841672897338867, 245.32524108886719, 11.620553970336914, 23.888427734375, 5.9451558436860692, 15.39897510531353, 7.0763720284540241}},
    {2, {2000, 1, 1}, {7.2671236991882324, 115.39619445800781, 17.813587188720703, 244.64436340332031, 6.7390789985656738, 112.10569000244141, 18.341384887695312, 247.93692016601562, 12.539484977722168, 40.749164581298828, 6.3704099603167421, 17.238558443872606, 7.2679201454422255}},
    {2, {2012, 5, 21}, {5.6612310409545898, 66.876243591308594, 19.206340789794922, 293.25885009765625, 5.1274433135986328, 63.117256164550781, 19.740852355957031, 297.03195190429688, 12.431034088134766, 84.044898986816406, 4.735235707695602, 18.658679527807585, 5.660628862206126}},
    {2, {2024, 6, 21}, {5.6187920570373535, 63.170906066894531, 19.417709350585938, 296.82696533203125, 5.0666847229003906, 59.246910095214844, 19.969810485839844, 300.75088500976562, 12.518355369567871, 87.228256225585938, 4.6586842248757723, 18.856133550831085, 5.619108938507221}},
    {2, {2100, 12, 31}, {7.2610669136047363, 115.42311096191406, 17.805637359619141, 244.61528015136719, 6.7329134941101074, 112.13207244873047, 18.33355712890625, 247.90827941894531, 12.532533645629883, 40.7244873046875, 6.3641979662648556, 17.230470752700118, 7.2618913503103597}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(Trace(c.Place, c.Date));
    CalcState state = StateOn(c.Place, c.Date);
    DayResult r;
    ComputeSunEvents(state, r);
    CalcState fine = StateOn(c.Place, c.Date);
    const double twelveBelow = SunAltitudeCrossing(fine, -12.0, SunPassage::Morning).value_or(-99.0);
    const double sixAbove = SunAltitudeCrossing(fine, 6.0, SunPassage::Evening).value_or(-99.0);
    ExpectPinned<13>({r.SunRise, r.SunRiseAzimuth, r.SunSet, r.SunSetAzimuth, r.Dawn, r.DawnAzimuth, r.Dusk,
                      r.DuskAzimuth, r.SunTransit, r.SunTransitAltitude, twelveBelow, sixAbove,
                      SunRiseSetHour(fine, SunPassage::Morning)},
                     c.Pinned);
  }
}

// The record's moon events (rise, set with azimuths, transit with its altitude; -1 for none), the moon
// age at 12 h, and the moon's elongation and lit fraction at 21 h.
TEST(PinnedValues, MoonEventsAgeAndIllumination) {
  const AtPlaceAndDate<9> kCases[] = {
    {0, {2000, 1, 1}, {1.6505451202392578, 99.822929382324219, 13.088992118835449, 257.84756469726562, 7.4173340797424316, 45.626670837402344, 24.186498641967773, 302.95408622047296, 0.22912360145461197}},
    {0, {2012, 5, 21}, {4.4801278114318848, 64.874298095703125, 18.997398376464844, 296.13180541992188, 11.714895248413086, 75.16302490234375, 0.1340133398771286, 5.5322203417574158, 0.0023300604721507856}},
    {0, {2024, 6, 21}, {18.635354995727539, 125.52672576904297, 3.0566315650939941, 235.94190979003906, 23.290504455566406, 26.248964309692383, 14.598618507385254, 173.14110963335514, 0.99471187736603794}},
    {0, {2100, 12, 31}, {7.1531448364257812, 124.56922912597656, 16.64634895324707, 236.54379272460938, 11.872363090515137, 27.579292297363281, 0.12674498558044434, 6.8486807951966853, 0.0044981115310785413}},
    {1, {2000, 1, 1}, {1.645215630531311, 100.83092498779297, 12.84591007232666, 256.62115478515625, 7.3065304756164551, 38.244541168212891, 24.186498641967773, 302.95408622047296, 0.22912360145461197}},
    {1, {2012, 5, 21}, {4.0241537094116211, 61.748104095458984, 19.250282287597656, 299.46340942382812, 11.603741645812988, 67.754196166992188, 0.1340133398771286, 5.5322203417574158, 0.0023300604721507856}},
    {1, {2024, 6, 21}, {19.022228240966797, 130.15943908691406, 2.4821450710296631, 231.68623352050781, 23.178539276123047, 18.862380981445312, 14.598618507385254, 173.14110963335514, 0.99471187736603794}},
    {1, {2100, 12, 31}, {7.5184144973754883, 128.96519470214844, 16.070148468017578, 232.20997619628906, 11.760026931762695, 20.177289962768555, 0.12674498558044434, 6.8486807951966853, 0.0044981115310785413}},
    {2, {2000, 1, 1}, {2.3527686595916748, 98.928459167480469, 14.072425842285156, 258.92495727539062, 8.2457237243652344, 54.932113647460938, 24.186498641967773, 302.95408622047296, 0.22912360145461197}},
    {2, {2012, 5, 21}, {5.6369142532348633, 67.203750610351562, 19.485248565673828, 293.62844848632812, 12.545891761779785, 84.650962829589844, 0.1340133398771286, 5.5322203417574158, 0.0023300604721507856}},
    {2, {2024, 6, 21}, {18.959268569946289, 121.65731811523438, 4.3738999366760254, 239.49830627441406, -1, -1, 14.598618507385254, 173.14110963335514, 0.99471187736603794}},
    {2, {2100, 12, 31}, {7.493649959564209, 120.77044677734375, 17.970497131347656, 240.32850646972656, 12.712157249450684, 37.090888977050781, 0.12674498558044434, 6.8486807951966853, 0.0044981115310785413}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(Trace(c.Place, c.Date));
    CalcState state = StateOn(c.Place, c.Date);
    DayResult r;
    ComputeMoonEvents(state, r);
    ComputeMoonAge(state, r, 12.0);
    const MoonIllumination lit = MoonIlluminationAt(state, 21.0);
    ExpectPinned<9>({r.MoonRise, r.MoonRiseAzimuth, r.MoonSet, r.MoonSetAzimuth, r.MoonTransit, r.MoonTransitAltitude,
                     r.MoonAge, lit.Elongation, lit.LitFraction},
                    c.Pinned);
  }
}

// The day's details: civil twilight's begin, nautical's end, the morning golden hour's end, the evening
// blue hour's begin, the dark hours' total, the first dark interval's begin and the last one's end (-1
// without one; these come from the moon's horizon crossings), and the lit fraction at the transit.
TEST(PinnedValues, DayDetails) {
  const AtPlaceAndDate<8> kCases[] = {
    {0, {2000, 1, 1}, {6.37005716665508, 17.633282546177554, 7.4975725099843213, 16.920960838059813, 8.429495985176807, 18.150863176716072, 26.580359161892879, 27.626057677176153}},
    {0, {2012, 5, 21}, {4.0518540199006798, 19.798674545370826, 5.1413982968235823, 19.021418148619258, 6.3753240751208899, 20.437571539556401, 26.812895614677291, 0.014088304855081057}},
    {0, {2024, 6, 21}, {3.9251659070938194, 20.124843584024344, 5.0576340452761439, 19.305928693041885, 0, -1, -1, 99.58159906515472}},
    {0, {2100, 12, 31}, {6.364358724511705, 17.625097565178599, 7.4922267399505156, 16.912615604639399, 11.177305087430128, 18.142766968167585, 29.320072055597713, 0.13399163172483353}},
    {1, {2000, 1, 1}, {6.5464028848432498, 17.306772067010272, 7.8487994678663782, 16.505992570596728, 8.7568024478987105, 17.881632739156935, 26.638435187055645, 27.665844775520803}},
    {1, {2012, 5, 21}, {3.5201353037496843, 20.239342610795973, 4.7690190748426495, 19.309427591791177, 4.8993720450330613, 21.067470398477827, 25.966842443510888, 0.013115148719494707}},
    {1, {2024, 6, 21}, {3.3116887531167727, 20.673535664673192, 4.6276074306880215, 19.66613244317498, 0, -1, -1, 99.57668957535617}},
    {1, {2100, 12, 31}, {6.5411298449269371, 17.298173388700647, 7.8442593079709777, 16.497178776564379, 11.500754937895749, 17.87314059555197, 29.373895533447719, 0.13263820339597943}},
    {2, {2000, 1, 1}, {6.8492573415915468, 18.709801124716098, 7.841757273579768, 18.069202077147093, 8.0370489669003078, 19.1805163292046, 27.217565296104908, 27.329259592831278}},
    {2, {2012, 5, 21}, {5.2398680981090138, 20.133253210111818, 6.2070197488019803, 19.462501769820243, 7.5382185552956678, 20.66077639678921, 28.198994952084877, 0.022597498063808841}},
    {2, {2024, 6, 21}, {5.1840950826498471, 20.37780402631742, 6.1807770059173288, 19.682300484783749, 0, -1, -1, -1}},
    {2, {2100, 12, 31}, {6.8431352357307142, 18.702046893649165, 7.8358738961560546, 18.061322170626674, 10.726551180092251, 19.172840532375655, 29.899391712467907, 0.14607690146398733}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(Trace(c.Place, c.Date));
    CalcState state = StateOn(c.Place, c.Date);
    DayResult r;
    ComputeSunEvents(state, r);
    ComputeMoonEvents(state, r);
    const DayDetails d = ComputeDayDetails(state, r, 12.0);
    const double darkBegin = d.DarkHours.empty() ? -1.0 : d.DarkHours.front().Begin;
    const double darkEnd = d.DarkHours.empty() ? -1.0 : d.DarkHours.back().End;
    ExpectPinned<8>({d.Civil.Begin, d.Nautical.End, d.GoldenMorning.End, d.BlueEvening.Begin, d.DarkHoursTotal,
                     darkBegin, darkEnd, d.MoonIlluminationAtTransit},
                    c.Pinned);
  }
}

// The record's solar term at Tokyo: its name, degree and hour, and the sun's longitude at 7:30.
TEST(PinnedValues, SolarTermOfTheRecord) {
  struct Case {
    CalendarDate Date;
    std::string_view Name;
    std::array<double, 3> Pinned;
  };
  const Case kCases[] = {
    {{2024, 3, 20}, "春分", {360, 12.105884552001953, 359.80933214288899}},
    {{2024, 6, 21}, "夏至", {90, 5.8796148300170898, 90.064404965220689}},
    {{2024, 7, 19}, "土用", {117, 13.31453800201416, 116.7688806068993}},
    {{2100, 12, 21}, "", {-1, -1, 269.09477484694673}},
    {{2000, 2, 4}, "立春", {315, 21.666593551635742, 314.40108377317927}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(Trace(0, c.Date));
    CalcState state = TokyoAt(c.Date.Year, c.Date.Month, c.Date.Day);
    DayResult r;
    DetectSolarTerm(state, r);
    EXPECT_EQ(r.TermName, c.Name);
    ExpectPinned<3>({r.TermDegree, r.TermHour, SunLongitudeAt(state, 7.5)}, c.Pinned);
  }
}

// The designed series' phase instants (days from J2000.0) of a lunation.
TEST(PinnedValues, MoonPhaseInstant) {
  struct Case {
    int Lunation;
    int Phase;
    std::array<double, 1> Pinned;
  };
  const Case kCases[] = {
    {0, 0, {5.2601796809739012}},
    {0, 1, {13.066127083239547}},
    {0, 2, {19.695576126786445}},
    {0, 3, {26.831819549963086}},
    {150, 0, {4434.4419062288935}},
    {150, 1, {4442.5576521426356}},
    {150, 2, {4449.9034014463641}},
    {150, 3, {4456.5599945232725}},
    {301, 0, {8893.6412275944276}},
    {301, 1, {8900.992618567976}},
    {301, 2, {8909.0795797279316}},
    {301, 3, {8916.2181680838421}},
    {1240, 0, {36623.180012412879}},
    {1240, 1, {36631.197729738764}},
    {1240, 2, {36637.907178578527}},
    {1240, 3, {36644.71099746228}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::Message() << c.Lunation << " " << c.Phase);
    CalcState state = TokyoAt(2000, 1, 1);
    ExpectPinned<1>({MoonPhaseInstant(state, c.Lunation, static_cast<MoonPhase>(c.Phase))}, c.Pinned);
  }
}

// The precise engine's apparent longitudes of the sun and the moon and the moon's elongation
// (degrees), and the TT Julian date of 0:00 JST of 2024-06-21.
TEST(PinnedValues, ApparentLongitudes) {
  const AtJulianDate<4> kCases[] = {
    {2451545, {280.36816379021354, 223.31486090714776, 302.94669711693422, 2460482.1258004345}},
    {2456068.5, {60.349813223948452, 60.439303853877306, 0.089490629928853593, 2460482.1258004345}},
    {2460482.25, {89.885954870711899, 253.76926243893212, 163.88330756822023, 2460482.1258004345}},
    {2488069.5, {280.6033259088847, 157.40096994666652, 236.79764403778182, 2460482.1258004345}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.JulianDate);
    ExpectPinned<4>({ApparentSunLongitude(c.JulianDate), ApparentMoonLongitude(c.JulianDate),
                     ApparentMoonElongation(c.JulianDate), TerrestrialJulianDateAtJstMidnight({2024, 6, 21})},
                    c.Pinned);
  }
}

// The precise engine's instants (TT Julian dates): the next multiple of 15° of the sun's longitude
// searched from a week later, the new moon near the date and the full moon near 15 days later.
TEST(PinnedValues, PreciseInstants) {
  const AtJulianDate<3> kCases[] = {
    {2451545, {2451549.5428840187, 2451550.2600979069, 2451564.6955552464}},
    {2456068.5, {2456083.7687565312, 2456068.491755466, 2456082.9671316524}},
    {2460482.25, {2460482.3695471571, 2460468.0269950498, 2460483.5479073138}},
    {2488069.5, {2488073.8141557369, 2488079.0409250548, 2488094.6199861509}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.JulianDate);
    const int nextTerm = static_cast<int>(std::floor(ApparentSunLongitude(c.JulianDate) / 15.0)) * 15 + 15;
    ExpectPinned<3>({SunLongitudeInstant(nextTerm, c.JulianDate + 7.0),
                     PrecisePhaseInstant(MoonPhase::NewMoon, c.JulianDate),
                     PrecisePhaseInstant(MoonPhase::FullMoon, c.JulianDate + 15.0)},
                    c.Pinned);
  }
}

// A lunar eclipse within two days of the date: its type, its seven contacts (TT, -1 for none), the
// umbral and penumbral magnitudes, and at Tokyo the first contact with the moon's altitude there and
// the sun's altitude at the last one.
TEST(PinnedValues, LunarEclipses) {
  struct Case {
    CalendarDate Date;
    int Type;
    std::array<double, 12> Pinned;
  };
  const Case kCases[] = {
    {{2000, 1, 21}, 2, {2451564.5861648181, 2451564.6268259855, 2451564.6706287265, 2451564.6976801502, 2451564.7247183016, 2451564.7685153838, 2451564.8092287332, 1.3311949320836525, 2.332197114004396, 2451564.5861648181, -34.323953348455269, 4.9302110566893278}},
    {{2011, 12, 10}, 2, {2455905.9812929844, 2455906.0323682297, 2455906.0881571248, 2455906.1062639095, 2455906.1243975842, 2455906.1801951975, 2455906.2311828509, 1.110177899274897, 2.2116052863358719, 2455905.9812929844, 49.255159356320007, -49.531538311475963}},
    {{2022, 11, 8}, 2, {2459891.8345174072, 2459891.8819322996, 2459891.9287399361, 2459891.958501813, 2459891.9882417293, 2459892.0350385997, 2459892.0825596862, 1.3635325052926734, 2.4400385692030122, 2459891.8345174072, 4.8824969889360403, -70.077884624050483}},
    {{2099, 9, 29}, 0, {2487975.8404133702, -1, -1, 2487975.9420948951, -1, -1, 2487976.0437835203, -0.046455663327710665, 1.0603446955834261, 2487975.8404133702, -2.9893090577105021, -50.83223607669953}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(Trace(0, c.Date));
    const double midnight = TerrestrialJulianDateAtJstMidnight(c.Date);
    const std::vector<LunarEclipse> found = LunarEclipsesBetween(midnight - 2.0, midnight + 2.0);
    ASSERT_EQ(found.size(), 1u);
    const LunarEclipse& e = found.front();
    EXPECT_EQ(static_cast<int>(e.Type), c.Type);
    const LocalLunarEclipse local = LunarEclipseAt(e, {kPlaces[0].Longitude, kPlaces[0].Latitude, 0.0});
    ASSERT_FALSE(local.Contacts.empty());
    const auto& k = e.Contacts;
    ExpectPinned<12>({k[0], k[1], k[2], k[3], k[4], k[5], k[6], e.UmbralMagnitude, e.PenumbralMagnitude,
                      local.Contacts.front().Instant, local.Contacts.front().MoonAltitude,
                      local.Contacts.back().SunAltitude},
                     c.Pinned);
  }
}

// A solar eclipse within two days of the date: its type, greatest instant, gamma and magnitude, and
// at Tokyo its first and last contact, magnitude and obscuration.
TEST(PinnedValues, SolarEclipses) {
  struct Case {
    CalendarDate Date;
    int Type;
    std::array<double, 7> Pinned;
  };
  const Case kCases[] = {
    {{2009, 7, 22}, 2, {2455034.6085813255, 0.069926502980362168, 1.0799116358891134, 2455034.539289725, 2455034.6467848793, 0.74892865894879845, 0.69908064026020356}},
    {{2012, 5, 21}, 1, {2456068.4957248149, 0.48374307320162413, 0.94385853866711167, 2456068.3889941713, 2456068.5026069023, 0.96854176291937599, 0.88228059858521291}},
    {{2030, 6, 1}, 1, {2462653.7702573277, 0.56381254522590063, 0.94422794568855906, 2462653.7879240271, 2462653.8849785412, 0.79576775009802725, 0.72375367839890392}},
    {{2035, 9, 2}, 2, {2464572.5810819808, 0.37393930135309583, 1.032018012465632, 2464572.4906850681, 2464572.6100881686, 0.99166085069091114, 0.9938994718075238}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(Trace(0, c.Date));
    const double midnight = TerrestrialJulianDateAtJstMidnight(c.Date);
    const std::vector<SolarEclipse> found = SolarEclipsesBetween(midnight - 2.0, midnight + 2.0);
    ASSERT_EQ(found.size(), 1u);
    const SolarEclipse& e = found.front();
    EXPECT_EQ(static_cast<int>(e.Type), c.Type);
    const LocalSolarEclipse local = SolarEclipseAt(e, {kPlaces[0].Longitude, kPlaces[0].Latitude, 0.0});
    ASSERT_FALSE(local.Contacts.empty());
    ExpectPinned<7>({e.Greatest, e.Gamma, e.Magnitude, local.Contacts.front().Instant, local.Contacts.back().Instant,
                     local.Magnitude, local.Obscuration},
                    c.Pinned);
  }
}

// clang-format on

}  // namespace
}  // namespace nuvelo
