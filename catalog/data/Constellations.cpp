// Constellation rows and figure lines of the sky catalogue.
//
// Abbreviations are the IAU three-letter ones; the English names are the localisation keys.
// Figure rows are polylines of star-table row indices, 0 = no star.

#include "catalog/data/Constellations.h"

// The row position is the constellation index that IsConstellationIndex checks. FillConstellations
// stores each row as the abbreviation, a space and the translated name, and GetConstellationName
// matches the first three characters and cuts at the fifth, so each abbreviation must be exactly
// three characters. The English name is passed to LaGetStr as the lookup key, so any change to its
// text changes the key that is looked up.
const ConstellationRow g_constellations[CONSTELLATION_ROWS] = {
    {"And", "Andromeda - the Chained Maiden"},
    {"Ant", "Antlia - the Air Pump"},
    {"Aps", "Apus - the Bird of Paradise"},
    {"Aqr", "Aquarius - the Water Carrier"},
    {"Aql", "Aquila - the Eagle"},
    {"Ara", "Ara - the Altar"},
    {"Ari", "Aries - the Ram"},
    {"Aur", "Auriga - the Charioteer"},
    {"Boo", "Bootes - the Herdsman"},
    {"Cae", "Caelum - the Chisel"},
    {"Cam", "Camelopardalis - the Giraffe"},
    {"Cnc", "Cancer - the Crab"},
    {"CVn", "Canes Venatici - the Hunting Dogs"},
    {"CMa", "Canis Major - the Big Dog"},
    {"CMi", "Canis Minor - the Small Dog"},
    {"Cap", "Capricornus - the Sea Goat"},
    {"Car", "Carina - the Keel of the Argo Navis"},
    {"Cas", "Cassiopeia - the Queen"},
    {"Cen", "Centaurus - the Centaur"},
    {"Cep", "Cepheus - the King"},
    {"Cet", "Cetus - the Whale"},
    {"Cha", "Chamaeleon - the Chameleon"},
    {"Cir", "Circinus - the Compass"},
    {"Col", "Columba - the Dove"},
    {"Com", "Coma Berenices - Berenice's Hair"},
    {"CrA", "Corona Australis - the Southern Crown"},
    {"CrB", "Corona Borealis - the Northern Crown"},
    {"Crv", "Corvus - the Raven"},
    {"Crt", "Crater - the Cup"},
    {"Cru", "Crux - the Southern Cross"},
    {"Cyg", "Cygnus - the Swan"},
    {"Del", "Delphinus - the Dolphin"},
    {"Dor", "Dorado - the Dolphinfish"},
    {"Dra", "Draco - the Dragon"},
    {"Equ", "Equuleus - the Little Horse"},
    {"Eri", "Eridanus - the Celestial River"},
    {"For", "Fornax - the Furnace"},
    {"Gem", "Gemini - the Twins"},
    {"Gru", "Grus - the Crane"},
    {"Her", "Hercules - the Strong Man"},
    {"Hor", "Horologium - the Pendulum Clock"},
    {"Hya", "Hydra - the Water Serpent"},
    {"Hyi", "Hydrus - the Water Snake"},
    {"Ind", "Indus - the Indian"},
    {"Lac", "Lacerta - the Lizard"},
    {"Leo", "Leo - the Lion"},
    {"LMi", "Leo Minor - the Little Lion"},
    {"Lep", "Lepus - the Hare"},
    {"Lib", "Libra - the Scales"},
    {"Lup", "Lupus - the Wolf"},
    {"Lyn", "Lynx - the Lynx"},
    {"Lyr", "Lyra - the Harp"},
    {"Men", "Mensa - the Table Mountain"},
    {"Mic", "Microscopium - the Microscope"},
    {"Mon", "Monoceros - the Unicorn"},
    {"Mus", "Musca - the Fly"},
    {"Nor", "Norma - the Level"},
    {"Oct", "Octans - the Octant"},
    {"Oph", "Ophiuchus - the Serpent Holder"},
    {"Ori", "Orion - the Great Hunter"},
    {"Pav", "Pavo - the Peacock"},
    {"Peg", "Pegasus - the Winged Horse"},
    {"Per", "Perseus - the Greek Hero"},
    {"Phe", "Phoenix - the Firebird"},
    {"Pic", "Pictor - the Painter's Easel"},
    {"Psc", "Pisces - the Fishes"},
    {"PsA", "Piscis Austrinus - the Southern Fish"},
    {"Pup", "Puppis - the Stern of the Argo Navis"},
    {"Pyx", "Pyxis - the Compass of the Argo Navis"},
    {"Ret", "Reticulum - the Reticle"},
    {"Sge", "Sagitta - the Arrow"},
    {"Sgr", "Sagittarius - the  Archer"},
    {"Sco", "Scorpius - the Scorpion"},
    {"Scl", "Sculptor - the Sculptor's Tool"},
    {"Sct", "Scutum - the Shield"},
    {"Ser", "Serpens - the Serpent"},
    {"Sex", "Sextans - the Sextant"},
    {"Tau", "Taurus - the Bull"},
    {"Tel", "Telescopium - the Telescope"},
    {"Tri", "Triangulum - the Triangle"},
    {"TrA", "Triangulum Australe - the Southern Triangle"},
    {"Tuc", "Tucana - the Toucan"},
    {"UMa", "Ursa Major - the Big Bear"},
    {"UMi", "Ursa Minor - the Small Bear"},
    {"Vel", "Vela - the Sails of the Argo Navis"},
    {"Vir", "Virgo - the Young Maiden"},
    {"Vol", "Volans - the Flying Fish"},
    {"Vul", "Vulpecula - the Little Fox"},
};

// The array must have exactly FIGURE_TABLE_ROWS rows, 0 to 121, matching the trailing comments. A
// row shorter than 20 entries is zero-filled by the language, and that zero ends the polyline. Row
// 37 uses all 20 columns, so it ends at the column limit; row 38 starts at the same star, 298, and
// carries Eridanus on. A row that returns to its first star closes a loop: row 4 goes 1614, 1455,
// 1519 and back to 1614, a triangle. A repeated star inside a row, such as 1505 in row 1, retraces
// a branch.
const int g_figureRows[FIGURE_TABLE_ROWS][FIGURE_TABLE_ROW_LEN] = {
    {0, 1687, 1692, 1722, 1758, 1821, 1822},                                                               // 0 Ser
    {1555, 1507, 1513, 1509, 1501, 1480, 1502, 1505, 1521, 1505, 1495, 1505, 1514},                        // 1 Ser
    {1682, 1696, 1641, 1656, 1641, 1601, 1561, 1555, 1590, 1628, 1682},                                    // 2 Oph
    {417, 425, 456, 554, 555, 480, 371, 480, 417},                                                         // 3 Aur
    {1614, 1455, 1519, 1614},                                                                              // 4 TrA
    {901, 838, 700, 806, 850, 806, 700, 681, 754},                                                         // 5 Vol
    {1055, 1071, 996, 942, 910, 942, 872, 811, 910, 950, 1015},                                            // 6 Vel
    {2158, 2148, 2235, 35, 36, 23, 2292},                                                                  // 7 Tuc
    {1771, 1774},                                                                                          // 8 Tel
    {285, 338, 345, 322, 285},                                                                             // 9 Ret
    {642, 530, 523},                                                                                       // 10 Pic
    {28, 27, 2258, 27, 73, 105, 101, 73, 77},                                                              // 11 Phe
    {1979, 1953, 1940, 1789, 1698, 1762, 1809, 1953, 2010, 2071},                                          // 12 Pav
    {2090, 1, 2189, 1381, 2090},                                                                           // 13 Oct
    {1558, 1563, 1578, 1542, 1536, 1558},                                                                  // 14 Nor
    {1158, 1193, 1228, 1220, 1228, 1280, 1228, 1263},                                                      // 15 Mus
    {2062, 2040, 2025},                                                                                    // 16 Mic
    {572, 489, 428},                                                                                       // 17 Men
    {1396, 1441, 1461, 1481, 1529, 1543, 1510, 1459, 1458, 1423, 1396},                                    // 18 Lup
    {2118, 2066, 2033, 2066, 1994},                                                                        // 19 Ind
    {336, 187, 192},                                                                                       // 20 Hor
    {2114, 2128, 2144, 2146, 2164, 2131, 2162, 2164, 2183, 2194, 2209},                                    // 21 Gru
    {344, 379, 435, 495, 520, 495, 540},                                                                   // 22 Dor
    {1211, 1218},                                                                                          // 23 Cru
    {1187, 1244},                                                                                          // 24 Cru
    {1463, 1398, 1451},                                                                                    // 25 Cir
    {1069, 1194, 1051, 829},                                                                               // 26 Cha
    {1134, 1111, 1182, 1233, 1332, 1389, 1344, 1290, 1332, 1310, 1340, 1391, 1392},                        // 27 Cen
    {596, 784, 833, 933, 1043, 1063, 1014, 920, 983, 933},                                                 // 28 Car
    {431, 396, 395, 375},                                                                                  // 29 Cae
    {1663, 1664, 1674, 1616, 1629, 1663, 1676, 1731},                                                      // 30 Ara
    {1608, 1595, 1409},                                                                                    // 31 Aps
    {149, 81, 44, 8, 41, 69, 61, 69, 100},                                                                 // 32 And
    {41, 20, 2259, 2210},                                                                                  // 33 And
    {488, 512, 533, 552, 533, 548, 592},                                                                   // 34 Col
    {494, 522, 547, 566, 535, 485, 494, 485, 434, 448, 494},                                               // 35 Lep
    {240, 206, 150},                                                                                       // 36 For
    {109, 135, 164, 175, 193, 218, 252, 278, 282, 300, 303, 308, 348, 360, 382, 377, 319, 309, 295, 298},  // 37 Eri
    {298, 274, 251, 227, 212, 202, 215, 243, 273, 293, 316, 333, 385, 401, 439, 442},                      // 38 Eri
    {196, 177, 200, 224, 226, 196, 189, 169, 126, 96, 22, 51, 121, 51, 143, 189},                          // 39 Cet
    {2255, 2239, 2280, 71},                                                                                // 40 Scl
    {2264, 2251, 2234, 2215, 2234, 2250, 2268, 2264, 2291, 57, 72, 114, 129, 146, 122, 106, 87, 92, 85},   // 41 Psc
    {208, 154, 133, 128},                                                                                  // 42 Ari
    {127, 157, 165, 166, 163, 127},                                                                        // 43 Tri
    {1004, 1034, 1058},                                                                                    // 44 LMi
    {2056, 2059},                                                                                          // 45 Equ
    {1987, 1993, 2002, 2016, 2017, 2007, 1993},                                                            // 46 Del
    {1540, 1541, 1530, 1527, 1530, 1567, 1585, 1598, 1618, 1621, 1622, 1623, 1625, 1643, 1686, 1701, 1694,
     1681},                                                                                                  // 47 Sco
    {2262, 2196, 2075, 2064, 2138, 2196, 2075, 2262},                                                        // 48 Cep
    {2100, 2137, 2180, 2217, 16, 2287, 2214, 2217, 2214, 2184, 2135},                                        // 49 Peg
    {2214, 2197, 2190, 2130, 2102},                                                                          // 50 Peg
    {2079, 2126, 2154, 2160, 2157, 2160, 2171, 2160, 2201, 2195, 2203, 2225, 2245},                          // 51 Aqr
    {2201, 2231, 2232, 2237, 2240, 2263, 2270, 2267, 2273, 2273, 2274, 2281},                                // 52 Aqr
    {2179, 2207, 2205, 2200, 2168, 2132, 2136, 2133, 2103},                                                  // 53 PsA
    {1969, 1971, 1975, 2014, 2028, 2072, 2108, 2088, 2069, 2045, 1969, 1971},                                // 54 Cap
    {1782, 1838, 1848, 1853, 1851, 1843, 2307, 1829, 1791},                                                  // 55 CrA
    {1775, 1785, 1803},                                                                                      // 56 Sct
    {1874, 1871, 1875, 1837, 1844, 1819, 1798, 1837, 1798, 1773, 1755, 1729, 1755, 1766, 1729, 1766, 1837},  // 57 Sgr
    {1935, 1912, 1904, 1912, 1914, 1901},                                                                    // 58 Sge
    {1861, 1883, 1922},                                                                                      // 59 Vul
    {1832, 1840, 1909, 1917, 1925, 1956, 1920, 1897, 1841, 1836, 1841, 1880, 1909},                          // 60 Aql
    {1886, 1887, 1900, 1931, 1976, 2005, 1976, 1908, 1976, 2015, 2053},                                      // 61 Cyg
    {1807, 1795, 1786, 1793, 1794, 1795, 1814, 1846},                                                        // 62 Lyr
    {1475, 1469, 1479, 1499, 1506, 1524, 1532},                                                              // 63 CrB
    {1569, 1587, 1605, 1607, 1615, 1603, 1535, 1515},                                                        // 64 Her
    {1644, 1645, 1631, 1605, 1631, 1646, 1661, 1711},                                                        // 65 Her
    {1650, 1690},                                                                                            // 66 Her
    {1802, 1799, 1764, 1724, 1645},                                                                          // 67 Her
    {1646, 1607},                                                                                            // 68 Her
    {1083, 1031, 993, 949},                                                                                  // 69 Ant
    {660, 655, 675, 660, 631, 593, 631, 652, 673, 680, 669, 665, 643},                                       // 70 CMa
    {680, 695, 715},                                                                                         // 71 CMa
    {646, 618, 690, 646, 690, 727, 701, 706, 800, 727, 800, 785, 804},                                       // 72 Pup
    {991, 1006, 1037, 1036, 1006},                                                                           // 73 Sex
    {525, 453, 491, 479, 506, 545, 514, 525, 453},                                                           // 74 Ori
    {479, 406, 415, 432},                                                                                    // 75 Ori
    {406, 403, 413, 419},                                                                                    // 76 Ori
    {545, 559, 576, 561, 562},                                                                               // 77 Ori
    {559, 569, 541},                                                                                         // 78 Ori
    {514, 505, 491},                                                                                         // 79 Ori
    {182, 1679, 1611, 1500, 1412, 1450, 1457, 1559, 1500},                                                   // 80 UMi
    {261, 320, 350, 384, 507},                                                                               // 81 Tau
    {350, 357, 480},                                                                                         // 82 Tau
    {286, 310, 318, 315, 289, 269, 258, 236, 234, 220, 210, 195},                                            // 83 Per
    {399, 386, 340, 315},                                                                                    // 84 Per
    {132, 98, 68, 45, 9},                                                                                    // 85 Cas
    {2145, 2165, 2178, 2163, 2156, 2167, 2155},                                                              // 86 Lac
    {2165, 2150, 2163},                                                                                      // 87 Lac
    {1127, 1217, 1221, 1224, 1341, 1466, 1533, 1573, 1627, 1685, 1753, 1913, 1855, 1710, 1678, 1680, 1671, 1712,
     1710},                                                                                              // 88 Dra
    {307, 412, 430, 418},                                                                                // 89 Cam
    {649, 544, 430},                                                                                     // 90 Cam
    {588, 662, 721, 835, 885, 936, 940},                                                                 // 91 Lyn
    {563, 580, 594, 628, 685, 726, 739, 2294, 764, 710, 678, 617, 632, 617, 604, 594},                   // 92 Gem
    {824, 871, 893, 871, 875},                                                                           // 93 Cnc
    {748, 722},                                                                                          // 94 CMi
    {611, 595, 579, 603, 687, 753, 808},                                                                 // 95 Mon
    {887, 877, 847, 849, 865, 887, 924, 973, 947, 987, 1001, 1011, 1030, 1074, 1132, 1166, 1289, 1410},  // 96 Hya
    {911, 867, 855},                                                                                     // 97 Pyx
    {944, 953, 981, 992, 1016, 1022, 1003, 1007, 976, 1007, 1104, 1160, 1105, 1022},                     // 98 Leo
    {1104, 1117, 1112},                                                                                  // 99 Leo
    {1137, 1118, 1110, 1119, 1148, 1169},                                                                // 100 Crt
    {1085, 1110, 1119, 1100},                                                                            // 101 Crt
    {1183, 1184, 1189, 1216, 1223, 1184},                                                                // 102 Crv
    {1183, 1184, 1189, 1216, 1223, 1184},                                                                // 103 Crv
    {1178, 1152, 1163, 1198, 1234, 2299, 1271, 1295, 1364, 1354, 1399},                                  // 104 Vir
    {1234, 2299, 1256, 1262},                                                                            // 105 Vir
    {1256, 1307, 1331, 1384},                                                                            // 106 Vir
    {1307, 1295},                                                                                        // 107 Vir
    {1449, 1411, 1413, 1430, 1449, 1483, 1518, 1526},                                                    // 108 Lib
    {1430, 1490},                                                                                        // 109 Lib
    {1449, 1411, 1413, 1430, 1449, 1483, 1518, 1526},                                                    // 110 Lib
    {1320, 1317, 1330, 1358, 1394, 1395},                                                                // 111 Boo
    {1358, 1385, 1386, 1426, 1446, 1465, 1446, 1403, 1358},                                              // 112 Boo
    {1386, 1361, 1355},                                                                                  // 113 Boo
    {1318, 1292, 1296, 2301, 1250, 1261, 1188, 1167, 1153, 1108, 2297, 2298},                            // 114 UMa
    {1153, 1099, 1018},                                                                                  // 115 UMa
    {1099, 1080, 1025},                                                                                  // 116 UMa
    {1167, 1091, 1093, 1188, 1093, 952, 842},                                                            // 117 UMa
    {1091, 1039, 990, 986},                                                                              // 118 UMa
    {990, 903, 957, 965, 895},                                                                           // 119 UMa
    {1222, 1257, 1285},                                                                                  // 120 CVn
    {1212, 1274, 1259},                                                                                  // 121 Com
};
