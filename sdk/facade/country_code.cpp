/*
 * Turns three-letter country codes into two-letter ones by searching one constant string of
 * "AAA=BB" entries. Nothing is built at start-up, and a lookup is a plain text search.
 */
#include "sdk/facade/country_code.h"

#include "platform/core/text.h"

namespace sdk {
namespace {

/// By ISO 3166-1. Every country whose players must be asked for consent has to be here, or they would count as "US".
constexpr std::string_view kCountries =
    "AFG=AF ALA=AX ALB=AL AND=AD ARE=AE ARG=AR ARM=AM AUS=AU AUT=AT AZE=AZ BEL=BE BGD=BD BGR=BG BHR=BH BIH=BA BLR=BY "
    "BLZ=BZ BOL=BO BRA=BR BRN=BN CAN=CA CHE=CH CHL=CL CHN=CN COL=CO CRI=CR CYP=CY CZE=CZ DEU=DE DNK=DK DOM=DO DZA=DZ "
    "ECU=EC EGY=EG ESP=ES EST=EE ETH=ET FIN=FI FRA=FR FRO=FO GBR=GB GEO=GE GIB=GI GLP=GP GRC=GR GRL=GL GTM=GT GUF=GF "
    "HKG=HK HND=HN HRV=HR HUN=HU IDN=ID IND=IN IRL=IE IRN=IR IRQ=IQ ISL=IS ISR=IL ITA=IT JAM=JM JOR=JO JPN=JP KAZ=KZ "
    "KEN=KE KGZ=KG KHM=KH KOR=KR KWT=KW LAO=LA LBN=LB LBY=LY LIE=LI LKA=LK LTU=LT LUX=LU LVA=LV MAC=MO MAF=MF MAR=MA "
    "MCO=MC MDV=MV MEX=MX MKD=MK MLT=MT MNE=ME MNG=MN MTQ=MQ MYS=MY MYT=YT NGA=NG NIC=NI NLD=NL NOR=NO NPL=NP NZL=NZ "
    "OMN=OM PAK=PK PAN=PA PER=PE PHL=PH POL=PL PRI=PR PRT=PT PRY=PY QAT=QA REU=RE ROU=RO RUS=RU RWA=RW SAU=SA SCG=CS "
    "SEN=SN SGP=SG SLV=SV SMR=SM SRB=RS SVK=SK SVN=SI SWE=SE SYR=SY THA=TH TJK=TJ TKM=TM TTO=TT TUN=TN TUR=TR TWN=TW "
    "UKR=UA URY=UY USA=US UZB=UZ VAT=VA VEN=VE VNM=VN YEM=YE ZAF=ZA ZWE=ZW ";

}  // namespace

std::string ConvertISO3ToISO2(std::string_view iso3) {
    // The "=" ties the match to the left side of an entry: "deu" becomes "DEU=", and the two
    // letters after it are "DE".
    const std::string key = platform::ToUpper(iso3) + "=";
    // Without the length check an empty code would search for "=" alone, hit the first entry and
    // answer "AF" instead of "US".
    const size_t at = iso3.size() == 3 ? kCountries.find(key) : kCountries.npos;
    return at == kCountries.npos ? "US" : std::string(kCountries.substr(at + key.size(), 2));
}

}  // namespace sdk
