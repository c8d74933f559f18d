/*
 * Describes each known keypanel type by one table row and finds the row for a type code. The rows
 * are written once as the compile-time array kRows, a set of constexpr checks walks them, and the
 * static_asserts stop the build when a row breaks a rule. KeypanelModelTable is the copy that
 * findKeypanelModel searches at run time. Because the checks cover codes, names, flags and links
 * together, an edit to a row often has to be matched by an edit to the check that lists its
 * exception.
 */
#include "gateway/model/keypanel_model_table.h"

namespace ArdoVizedo {

namespace {

// A row holds code, name, key count, first displayed key index, link, group and flags. Model 121/4
// has 8 keys shown from index 8 and belongs to group 36; Model 122/4 has link 36 and so refers to
// that group. Negative links refer to no group. Names ending in /4, /6, /8 and /8U go with 0x040,
// 0x080, 0x100 and 0x200 in the flags. Rows are found by code and need no numeric order, except
// that code 0 must come first as the fallback of findKeypanelModel.
constexpr std::array<KeypanelModelInfo, keypanelModelCount> kRows{{
    {0, "Unknown", 16, 0, 0, 0, 0x3C7},
    {6, "Model 6", 16, 0, -1, 5, 0x041},
    {167, "Model 167", 16, 0, -1, 45, 0x041},
    {39, "Model 39", 8, 8, -1, 19, 0x061},
    {171, "Model 171", 8, 8, -1, 48, 0x061},
    {109, "Model 109/4", 16, 0, -1, 33, 0x041},
    {113, "Model 113/6", 16, 0, -1, 33, 0x081},
    {117, "Model 117/8", 16, 0, -1, 33, 0x101},
    {133, "Model 133/8U", 16, 0, -1, 33, 0x201},
    {121, "Model 121/4", 8, 8, -1, 36, 0x061},
    {123, "Model 123/6", 8, 8, -1, 36, 0x0A1},
    {125, "Model 125/8", 8, 8, -1, 36, 0x121},
    {137, "Model 137/8U", 8, 8, -1, 36, 0x221},
    {127, "Model 127/4", 12, 0, -1, 37, 0x041},
    {129, "Model 129/6", 12, 0, -1, 37, 0x081},
    {131, "Model 131/8", 12, 0, -1, 37, 0x101},
    {139, "Model 139/8U", 12, 0, -1, 37, 0x201},
    {173, "Model 173/4", 16, 0, -1, 49, 0x041},
    {177, "Model 177/6", 16, 0, -1, 49, 0x081},
    {181, "Model 181/8", 16, 0, -1, 49, 0x101},
    {185, "Model 185/8U", 16, 0, -1, 49, 0x201},
    {201, "Model 201/4", 16, 0, -1, 52, 0x041},
    {203, "Model 203/6", 16, 0, -1, 52, 0x081},
    {205, "Model 205/8", 16, 0, -1, 52, 0x101},
    {207, "Model 207/8U", 16, 0, -1, 52, 0x201},
    {193, "Model 193/4", 14, 0, -1, 51, 0x041},
    {194, "Model 194/6", 14, 0, -1, 51, 0x081},
    {195, "Model 195/8", 14, 0, -1, 51, 0x101},
    {196, "Model 196/8U", 14, 0, -1, 51, 0x201},
    {209, "Model 209/4", 8, 8, -1, 54, 0x061},
    {211, "Model 211/6", 8, 8, -1, 54, 0x0A1},
    {213, "Model 213/8", 8, 8, -1, 54, 0x121},
    {215, "Model 215/8U", 8, 8, -1, 54, 0x221},
    {189, "Model 189/4", 14, 0, -1, 53, 0x041},
    {190, "Model 190/6", 14, 0, -1, 53, 0x081},
    {191, "Model 191/8", 14, 0, -1, 53, 0x101},
    {192, "Model 192/8U", 14, 0, -1, 53, 0x201},
    {230, "Model 230/4", 8, 8, -1, 56, 0x061},
    {232, "Model 232/6", 8, 8, -1, 56, 0x0A1},
    {234, "Model 234/8", 8, 8, -1, 56, 0x121},
    {236, "Model 236/8U", 8, 8, -1, 56, 0x221},
    {260, "Model 260/4", 4, 0, -1, 60, 0x049},
    {261, "Model 261/6", 4, 0, -1, 60, 0x089},
    {262, "Model 262/8", 4, 0, -1, 60, 0x109},
    {263, "Model 263/8U", 4, 0, -1, 60, 0x209},
    {268, "Model 268/4", 4, 0, -1, 1, 0x041},
    {269, "Model 269/6", 4, 0, -1, 1, 0x081},
    {270, "Model 270/8", 4, 0, -1, 1, 0x101},
    {271, "Model 271/8U", 4, 0, -1, 1, 0x201},
    {272, "Model 272/4", 4, 0, -1, 1, 0x041},
    {273, "Model 273/6", 4, 0, -1, 1, 0x081},
    {274, "Model 274/8", 4, 0, -1, 1, 0x101},
    {275, "Model 275/8U", 4, 0, -1, 1, 0x201},
    {225, "Model 225/4", 5, 0, -1, 1, 0x041},
    {226, "Model 226/6", 5, 0, -1, 1, 0x081},
    {227, "Model 227/8", 5, 0, -1, 1, 0x101},
    {228, "Model 228/8U", 5, 0, -1, 1, 0x201},
    {242, "Model 242/4", 16, 0, -1, 59, 0x041},
    {244, "Model 244/6", 16, 0, -1, 59, 0x081},
    {246, "Model 246/8", 16, 0, -1, 59, 0x101},
    {248, "Model 248/8U", 16, 0, -1, 59, 0x201},
    {17, "Model 17", 12, 0, -1, 9, 0x041},
    {161, "Model 161", 12, 0, -1, 41, 0x201},
    {35, "Model 35", 10, 0, -1, 13, 0x101},
    {43, "Model 43", 5, 5, -1, 21, 0x121},
    {31, "Model 31", 12, 0, -1, 16, 0x081},
    {41, "Model 41", 6, 6, -1, 20, 0x0A1},
    {100, "Model 100", 12, 0, -1, 32, 0x041},
    {101, "Model 101", 16, 0, 32, 32, 0x042},
    {102, "Model 102", 12, 0, 32, 32, 0x042},
    {103, "Model 103", 8, 0, -1, 32, 0x041},
    {104, "Model 104", 12, 0, -1, 32, 0x081},
    {105, "Model 105", 16, 0, 32, 32, 0x082},
    {106, "Model 106", 12, 0, 32, 32, 0x082},
    {107, "Model 107", 8, 0, -1, 32, 0x081},
    {149, "Model 149", 12, 0, -1, 38, 0x201},
    {150, "Model 150", 16, 0, 38, 38, 0x202},
    {151, "Model 151", 12, 0, 38, 38, 0x202},
    {152, "Model 152", 8, 0, -1, 38, 0x201},
    {153, "Model 153", 12, 0, -1, 39, 0x201},
    {154, "Model 154", 16, 0, 39, 39, 0x202},
    {155, "Model 155", 12, 0, 39, 39, 0x202},
    {156, "Model 156", 8, 0, -1, 39, 0x201},
    {52, "Model 52", 12, 0, -1, 22, 0x201},
    {53, "Model 53", 16, 0, 22, 22, 0x202},
    {54, "Model 54", 12, 0, 22, 22, 0x202},
    {55, "Model 55", 8, 0, -1, 22, 0x201},
    {108, "None", 16, 0, 22, 1, 0x206},
    {10, "Model 10", 16, 0, -1, 2, 0x041},
    {12, "Model 12 (8 keys)", 8, 8, -1, 3, 0x061},
    {13, "Model 13", 16, 0, -1, 3, 0x041},
    {15, "Model 15", 16, 0, -1, 4, 0x041},
    {4, "Model 4", 15, 0, -1, 1, 0x3C1},
    {30, "Model 30", 15, 0, -1, 1, 0x3C1},
    {56, "Model 56", 15, 0, -1, 1, 0x3C1},
    {229, "Model 229", 15, 0, -1, 1, 0x3C1},
    {276, "Model 276", 15, 0, -1, 1, 0x3C1},
    {5, "Model 5", 4, 0, -1, 1, 0x3C1},
    {23, "Model 23", 8, 0, -1, 1, 0x041},
    {24, "Model 24", 12, 0, -1, 1, 0x041},
    {25, "Model 25", 5, 0, -1, 1, 0x041},
    {49, "Model 49", 13, 0, -1, 1, 0x041},
    {141, "Model 141", 2, 0, -1, 1, 0x041},
    {26, "Model 26", 5, 0, -1, 1, 0x041},
    {142, "Model 142", 8, 0, -1, 1, 0x041},
    {27, "Model 27", 5, 0, -1, 1, 0x041},
    {143, "Model 143", 8, 0, -1, 1, 0x041},
    {50, "Model 50", 5, 0, -1, 1, 0x041},
    {144, "Model 144", 8, 0, -1, 1, 0x041},
    {57, "Model 57", 5, 0, -1, 1, 0x041},
    {28, "Model 28", 8, 8, -1, 1, 0x041},
    {29, "Model 29", 16, 0, -1, 1, 0x041},
    {2, "Virtual", 16, 0, 8, 8, 0x3C7},
    {1, "None", 16, 0, -2, 1, 0x3C6},
    {3, "Trunk Port", 16, 0, -1, 1, 0x3C9},
    {45, "Model 45", 16, 0, -1, 1, 0x3C1},
    {145, "Model 145", 16, 0, -1, 1, 0x3C1},
    {46, "Camera Port", 16, 0, -1, 1, 0x3C1},
    {47, "Non-Data Port", 16, 0, -1, 1, 0x3C1},
    {48, "IFB Port", 16, 0, -1, 1, 0x3C1},
    {256, "Stage Announce", 16, 0, -1, 1, 0x3C9},
    {257, "Program Input", 16, 0, -1, 1, 0x3C9},
    {258, "Tie Line", 16, 0, -1, 1, 0x3C9},
    {259, "2-Wire Port", 16, 0, -1, 1, 0x3C9},
    {21, "Model 21 (keys 17-20)", 4, 0, 11, 1, 0x052},
    {22, "Model 22 (keys 13-20)", 8, 0, 12, 1, 0x052},
    {19, "Model 19", 20, 0, 9, 11, 0x042},
    {20, "Model 20", 20, 0, 11, 12, 0x042},
    {18, "Model 18", 12, 0, -3, 10, 0x042},
    {165, "Model 165 (keys 17-20)", 4, 0, 43, 1, 0x212},
    {166, "Model 166 (keys 13-20)", 8, 0, 44, 1, 0x212},
    {163, "Model 163", 20, 0, 41, 43, 0x202},
    {164, "Model 164", 20, 0, 43, 44, 0x202},
    {162, "Model 162", 12, 0, -4, 42, 0x202},
    {40, "Model 40 (upper row)", 8, 8, 19, 6, 0x052},
    {172, "Model 172 (upper row)", 8, 8, 48, 46, 0x052},
    {7, "Model 7 (upper row)", 16, 0, 5, 6, 0x052},
    {8, "Model 8", 16, 0, 6, 7, 0x046},
    {9, "Model 9 (upper row)", 16, 0, 7, 6, 0x056},
    {168, "Model 168 (upper row)", 16, 0, 45, 46, 0x052},
    {169, "Model 169", 16, 0, 46, 47, 0x046},
    {170, "Model 170 (upper row)", 16, 0, 47, 46, 0x056},
    {110, "Model 110/4 (upper row)", 16, 0, 33, 34, 0x052},
    {111, "Model 111/4", 16, 0, 34, 35, 0x046},
    {112, "Model 112/4 (upper row)", 16, 0, 35, 34, 0x056},
    {114, "Model 114/6 (upper row)", 16, 0, 33, 34, 0x092},
    {115, "Model 115/6", 16, 0, 34, 35, 0x086},
    {116, "Model 116/6 (upper row)", 16, 0, 35, 34, 0x096},
    {118, "Model 118/8 (upper row)", 16, 0, 33, 34, 0x112},
    {119, "Model 119/8", 16, 0, 34, 35, 0x106},
    {120, "Model 120/8 (upper row)", 16, 0, 35, 34, 0x116},
    {134, "Model 134/8U (upper row)", 16, 0, 33, 34, 0x212},
    {135, "Model 135/8U", 16, 0, 34, 35, 0x206},
    {136, "Model 136/8U (upper row)", 16, 0, 35, 34, 0x216},
    {122, "Model 122/4 (upper row)", 8, 8, 36, 1, 0x052},
    {124, "Model 124/6 (upper row)", 8, 8, 36, 1, 0x092},
    {126, "Model 126/8 (upper row)", 8, 8, 36, 1, 0x112},
    {138, "Model 138/8U (upper row)", 8, 8, 36, 1, 0x212},
    {128, "Model 128/4", 14, 0, 37, 37, 0x046},
    {130, "Model 130/6", 14, 0, 37, 37, 0x086},
    {132, "Model 132/8", 14, 0, 37, 37, 0x106},
    {140, "Model 140/8U", 14, 0, 37, 37, 0x206},
    {264, "Model 264/4", 4, 0, 60, 60, 0x04A},
    {265, "Model 265/6", 4, 0, 60, 60, 0x08A},
    {266, "Model 266/8", 4, 0, 60, 60, 0x10A},
    {267, "Model 267/8U", 4, 0, 60, 60, 0x20A},
    {174, "Model 174/4 (upper row)", 16, 0, 49, 34, 0x052},
    {175, "Model 175/4", 16, 0, 34, 50, 0x046},
    {176, "Model 176/4 (upper row)", 16, 0, 50, 34, 0x056},
    {178, "Model 178/6 (upper row)", 16, 0, 49, 34, 0x092},
    {179, "Model 179/6", 16, 0, 34, 50, 0x086},
    {180, "Model 180/6 (upper row)", 16, 0, 50, 34, 0x096},
    {182, "Model 182/8 (upper row)", 16, 0, 49, 34, 0x112},
    {183, "Model 183/8", 16, 0, 34, 50, 0x106},
    {184, "Model 184/8 (upper row)", 16, 0, 50, 34, 0x116},
    {186, "Model 186/8U (upper row)", 16, 0, 49, 34, 0x212},
    {187, "Model 187/8U", 16, 0, 34, 50, 0x206},
    {188, "Model 188/8U (upper row)", 16, 0, 50, 34, 0x216},
    {197, "Model 197/4", 16, 0, 51, 51, 0x046},
    {198, "Model 198/6", 16, 0, 51, 51, 0x086},
    {199, "Model 199/8", 16, 0, 51, 51, 0x106},
    {200, "Model 200/8U", 16, 0, 51, 51, 0x206},
    {202, "Model 202/4 (upper row)", 16, 0, 52, 51, 0x052},
    {204, "Model 204/6 (upper row)", 16, 0, 52, 51, 0x092},
    {206, "Model 206/8 (upper row)", 16, 0, 52, 51, 0x112},
    {208, "Model 208/8U (upper row)", 16, 0, 52, 51, 0x212},
    {210, "Model 210/4 (upper row)", 8, 8, 54, 55, 0x052},
    {212, "Model 212/6 (upper row)", 8, 8, 54, 55, 0x092},
    {214, "Model 214/8 (upper row)", 8, 8, 54, 55, 0x112},
    {216, "Model 216/8U (upper row)", 8, 8, 54, 55, 0x212},
    {221, "Model 221/4 (virtual)", 8, 8, 55, 55, 0x066},
    {222, "Model 222/6 (virtual)", 8, 8, 55, 55, 0x0A6},
    {223, "Model 223/8 (virtual)", 8, 8, 55, 55, 0x126},
    {224, "Model 224/8U (virtual)", 8, 8, 55, 55, 0x226},
    {217, "Model 217/4", 16, 0, 53, 1, 0x046},
    {218, "Model 218/6", 16, 0, 53, 1, 0x086},
    {219, "Model 219/8", 16, 0, 53, 1, 0x106},
    {220, "Model 220/8U", 16, 0, 53, 1, 0x206},
    {231, "Model 231/4 (upper row)", 8, 8, 56, 57, 0x052},
    {233, "Model 233/6 (upper row)", 8, 8, 56, 57, 0x092},
    {235, "Model 235/8 (upper row)", 8, 8, 56, 57, 0x112},
    {237, "Model 237/8U (upper row)", 8, 8, 56, 57, 0x212},
    {238, "Model 238/4 (virtual)", 8, 8, 57, 57, 0x066},
    {239, "Model 239/6 (virtual)", 8, 8, 57, 57, 0x0A6},
    {240, "Model 240/8 (virtual)", 8, 8, 57, 57, 0x126},
    {241, "Model 241/8U (virtual)", 8, 8, 57, 57, 0x226},
    {243, "Model 243/4 (upper row)", 16, 0, 59, 58, 0x052},
    {245, "Model 245/6 (upper row)", 16, 0, 59, 58, 0x092},
    {247, "Model 247/8 (upper row)", 16, 0, 59, 58, 0x112},
    {249, "Model 249/8U (upper row)", 16, 0, 59, 58, 0x212},
    {250, "Model 250/4", 16, 0, 58, 58, 0x046},
    {251, "Model 251/6", 16, 0, 58, 58, 0x086},
    {252, "Model 252/8", 16, 0, 58, 58, 0x106},
    {253, "Model 253/8U", 16, 0, 58, 58, 0x206},
    {44, "Model 44 (upper row)", 5, 5, 21, 14, 0x112},
    {36, "Model 36 (upper row)", 10, 0, 13, 14, 0x112},
    {37, "Model 37", 10, 0, 14, 15, 0x102},
    {38, "Model 38 (upper row)", 10, 0, 15, 1, 0x112},
    {42, "Model 42 (upper row)", 6, 6, 20, 17, 0x092},
    {32, "Model 32 (upper row)", 12, 0, 16, 17, 0x092},
    {33, "Model 33", 12, 0, 17, 18, 0x082},
    {34, "Model 34 (upper row)", 12, 0, 18, 1, 0x092},
    {11, "Model 11", 16, 0, 2, 2, 0x042},
    {14, "Model 14", 16, 0, 3, 3, 0x042},
    {16, "Model 16", 16, 0, 4, 1, 0x042},
    {64, "Model 64", 16, 0, -1, 23, 0x041},
    {65, "Model 65 (upper row)", 16, 0, 23, 24, 0x052},
    {66, "Model 66", 16, 0, 24, 25, 0x042},
    {67, "Model 67 (upper row)", 16, 0, 25, 1, 0x052},
    {68, "Model 68", 12, 0, -1, 23, 0x081},
    {69, "Model 69 (upper row)", 12, 0, 23, 24, 0x092},
    {70, "Model 70", 12, 0, 24, 25, 0x082},
    {71, "Model 71 (upper row)", 12, 0, 25, 1, 0x092},
    {72, "Model 72", 10, 0, -1, 23, 0x101},
    {73, "Model 73 (upper row)", 10, 0, 23, 24, 0x112},
    {74, "Model 74", 10, 0, 24, 25, 0x102},
    {75, "Model 75 (upper row)", 10, 0, 25, 1, 0x112},
    {76, "Model 76", 16, 0, -1, 26, 0x041},
    {77, "Model 77 (upper row)", 16, 0, 26, 27, 0x052},
    {78, "Model 78", 16, 0, 27, 28, 0x042},
    {79, "Model 79 (upper row)", 16, 0, 28, 1, 0x052},
    {80, "Model 80", 12, 0, -1, 26, 0x081},
    {81, "Model 81 (upper row)", 12, 0, 26, 27, 0x092},
    {82, "Model 82", 12, 0, 27, 28, 0x082},
    {83, "Model 83 (upper row)", 12, 0, 28, 1, 0x092},
    {84, "Model 84", 10, 0, -1, 26, 0x101},
    {85, "Model 85 (upper row)", 10, 0, 26, 27, 0x112},
    {86, "Model 86", 10, 0, 27, 28, 0x102},
    {87, "Model 87 (upper row)", 10, 0, 28, 1, 0x112},
    {88, "Model 88", 16, 0, -1, 29, 0x061},
    {89, "Model 89 (upper row)", 16, 0, 29, 30, 0x052},
    {90, "Model 90", 16, 0, 30, 31, 0x062},
    {91, "Model 91 (upper row)", 16, 0, 31, 1, 0x052},
    {92, "Model 92", 12, 0, -1, 29, 0x0A1},
    {93, "Model 93 (upper row)", 12, 0, 29, 30, 0x092},
    {94, "Model 94", 12, 0, 30, 31, 0x0A2},
    {95, "Model 95 (upper row)", 12, 0, 31, 1, 0x092},
    {96, "Model 96", 10, 0, -1, 29, 0x121},
    {97, "Model 97 (upper row)", 10, 0, 29, 30, 0x112},
    {98, "Model 98", 10, 0, 30, 31, 0x122},
    {99, "Model 99 (upper row)", 10, 0, 31, 1, 0x112},
    {277, "Model 277/4", 4, 0, -1, 1, 0x041},
    {278, "Model 278/6", 4, 0, -1, 1, 0x081},
    {279, "Model 279/8", 4, 0, -1, 1, 0x101},
    {280, "Model 280/8U", 4, 0, -1, 1, 0x201},
    {281, "Model 281/4", 4, 0, -1, 1, 0x041},
    {282, "Model 282/6", 4, 0, -1, 1, 0x081},
    {283, "Model 283/8", 4, 0, -1, 1, 0x101},
    {284, "Model 284/8U", 4, 0, -1, 1, 0x201},
    {285, "Model 285/4", 4, 0, -1, 1, 0x041},
    {286, "Model 286/6", 4, 0, -1, 1, 0x081},
    {287, "Model 287/8", 4, 0, -1, 1, 0x101},
    {288, "Model 288/8U", 4, 0, -1, 1, 0x201},
    {289, "Model 289/4", 4, 0, -1, 1, 0x041},
    {290, "Model 290/6", 4, 0, -1, 1, 0x081},
    {291, "Model 291/8", 4, 0, -1, 1, 0x101},
    {292, "Model 292/8U", 4, 0, -1, 1, 0x201},
    {293, "Model 293/4", 9, 0, -1, 1, 0x041},
    {295, "Model 295/6", 9, 0, -1, 1, 0x081},
    {297, "Model 297/8", 9, 0, -1, 1, 0x101},
    {299, "Model 299/8U", 9, 0, -1, 1, 0x201},
    {294, "Model 294/4", 9, 0, -1, 1, 0x042},
    {296, "Model 296/6", 9, 0, -1, 1, 0x082},
    {298, "Model 298/8", 9, 0, -1, 1, 0x102},
    {300, "Model 300/8U", 9, 0, -1, 1, 0x202},
}};

// ---- what every row must satisfy, checked by the compiler ----------------

constexpr bool codesUniqueAndInRange() {
    // One slot for each code from 0 to 300, so a code can serve directly as the index. A new
    // highest code needs both this size and the limit below raised.
    std::array<bool, 301> seen{};
    for (const auto& row : kRows) {
        // The range test must stand first: it keeps a code above 300 from indexing past the array.
        // A slot already set means a duplicate, whose second row findKeypanelModel could never
        // return.
        if (row.code > 300 || seen[row.code]) return false;
        seen[row.code] = true;
    }
    // These 16 codes must have no row. Together with the row count this proves the table complete:
    // 301 possible codes less 16 leaves 285, so 285 distinct codes in range fill every other slot.
    // Giving one of these codes a row means taking it off this list and raising the count.
    for (const std::uint16_t absent : {51, 58, 59, 60, 61, 62, 63, 146, 147, 148, 157, 158, 159, 160, 254, 255}) {
        if (seen[absent]) return false;
    }
    return true;
}

// A row may carry both bits, as the test asks for at least one of them; a row with neither would
// be no kind of panel at all.
constexpr bool everyRowMainOrExpansion() {
    for (const auto& row : kRows) {
        if ((row.flags & (MainPanel | ExpansionPanel)) == 0) return false;
    }
    return true;
}

// Reads the alpha width a name promises, as the flag bit it should match; 0 means the name
// promises none.
constexpr std::uint16_t widthOfSuffix(std::string_view name) {
    // The qualifier has to go before the endings are tested: "Model 110/4 (upper row)" becomes
    // "Model 110/4" and yields Alpha4, while "Model 21 (keys 17-20)" becomes "Model 21" and yields
    // 0.
    const auto qualifier = name.find(" (");
    if (qualifier != std::string_view::npos) name = name.substr(0, qualifier);
    // The order of these tests is free, since a name ending in /8U does not end in /8.
    if (name.ends_with("/8U")) return Alpha8U;
    if (name.ends_with("/4")) return Alpha4;
    if (name.ends_with("/6")) return Alpha6;
    if (name.ends_with("/8")) return Alpha8;
    return 0;
}

// Ties the flags to the name, so that a row copied from its /4 neighbour and renamed to /6 fails
// until its width bit is changed too.
constexpr bool widthBitsMatchNames() {
    for (const auto& row : kRows) {
        const std::uint16_t widths = row.flags & AllAlphaWidths;
        const std::uint16_t suffix = widthOfSuffix(row.name);
        // Subtracting 1 flips the lowest set bit and those below it, so the AND is 0 only for a
        // single bit: 0x080 & 0x07F is 0, whereas 0x0C0 & 0x0BF leaves 0x080. Zero would pass that
        // test as well and is excluded separately.
        const bool oneBit = widths != 0 && (widths & (widths - 1)) == 0;
        // A name with a width suffix must have exactly that width. Without a suffix, one width of
        // any size is accepted, as for Model 6, or the full set, as for Trunk Port; two or three
        // widths, or none, are refused.
        if (suffix != 0 ? widths != suffix : !(oneBit || widths == AllAlphaWidths)) return false;
    }
    return true;
}

// Makes sure that a link of 0 or more leads somewhere, so a mistyped number cannot leave a panel
// referring to a group that no row belongs to.
constexpr bool linksNameGroups() {
    for (const auto& row : kRows) {
        // Group 1 is shared by rows as unlike as Model 268/4 and Trunk Port, so a link to it would
        // single out nothing; the group may be used but not linked to.
        if (row.link == 1) return false;
        // Negative links are not group numbers and have nothing to look up; specialLinks() pins
        // the ones below -1 to their rows.
        if (row.link < 0) continue;
        bool found = false;
        // The row itself is searched too, so a link to its own group passes: Model 128/4 has link
        // 37 and group 37, and Unknown has 0 for both. One matching row is enough, however many
        // share the group.
        for (const auto& other : kRows) found = found || other.group == row.link;
        if (!found) return false;
    }
    return true;
}

// Returns null for a code without a row, unlike findKeypanelModel, whose fallback to row 0 would
// make a missing code look like Unknown.
constexpr const KeypanelModelInfo* rowOf(std::uint16_t code) {
    for (const auto& row : kRows) {
        if (row.code == code) return &row;
    }
    return nullptr;
}

// Accepts "Model ", the row's own code in decimal, at most one width suffix and at most one known
// qualifier, in that order. "Model 133/8U" for code 133 loses its prefix, then 133, then /8U, and
// ends empty.
constexpr bool namedByCode(const KeypanelModelInfo& row) {
    std::string_view name = row.name;
    if (!name.starts_with("Model ")) return false;
    name.remove_prefix(6);
    std::uint32_t number = 0;
    std::size_t digits = 0;
    // Stops at the first character that is no digit, so "12 (8 keys)" gives 12 and leaves the 8 in
    // the qualifier alone. The bound on digits also ends the loop for a name that is nothing but a
    // number, such as "6".
    while (digits < name.size() && name[digits] >= '0' && name[digits] <= '9') {
        number = number * 10 + static_cast<std::uint32_t>(name[digits++] - '0');
    }
    // Without the digit count, a name with no number at all would read as 0 and match code 0.
    if (digits == 0 || number != row.code) return false;
    name.remove_prefix(digits);
    // Here /8U must come before /8, because the test looks at the start of the rest: /8 would
    // match first and leave a U behind, and the name would be refused.
    for (const std::string_view suffix : {"/8U", "/4", "/6", "/8"}) {
        if (name.starts_with(suffix)) {
            name.remove_prefix(suffix.size());
            // Stops after one suffix; going on would let a name such as "Model 5/4/6" through.
            break;
        }
    }
    // The qualifiers are compared whole, so a misspelt one fails the build. A new kind of
    // qualifier has to be added here before a row can use it.
    return name.empty() || name == " (upper row)" || name == " (virtual)" || name == " (keys 17-20)" ||
           name == " (keys 13-20)" || name == " (8 keys)";
}

// Each row must either match its entry in kNamed or be named after its code, which catches a row
// whose code was changed but whose name was not.
constexpr bool namesFollowCodes() {
    // Codes whose names do not carry the number. The key is the code and not the name, since
    // "None" belongs to both 1 and 108. A code listed here that had no row would go unnoticed in
    // this function; the row count and codesUniqueAndInRange() cover that.
    constexpr std::pair<std::uint16_t, std::string_view> kNamed[] = {
        {0, "Unknown"},        {1, "None"},         {2, "Virtual"}, {3, "Trunk Port"},       {46, "Camera Port"},
        {47, "Non-Data Port"}, {48, "IFB Port"},    {108, "None"},  {256, "Stage Announce"}, {257, "Program Input"},
        {258, "Tie Line"},     {259, "2-Wire Port"}};
    for (const auto& row : kRows) {
        bool special = false;
        for (const auto& [code, name] : kNamed) {
            if (row.code == code) {
                if (row.name != name) return false;
                special = true;
            }
        }
        // Listed codes skip this test, which would refuse "Trunk Port" for lacking the "Model "
        // prefix.
        if (!special && !namedByCode(row)) return false;
    }
    return true;
}

// Fixes individual links that the general rules cannot judge: the negative values of codes 1, 18
// and 162, which linksNameGroups() skips, and two pairs that must stay joined, 7 to the group of 6
// (both 5) and 9 to the group of 8 (both 7).
constexpr bool specialLinks() {
    // The pointers need no null test: dereferencing null is not allowed in a constant expression,
    // so a missing row also stops the build.
    return rowOf(0)->link == 0 && rowOf(0)->group == 0 && rowOf(1)->link == -2 && rowOf(18)->link == -3 &&
           rowOf(162)->link == -4 && rowOf(7)->link == rowOf(6)->group && rowOf(9)->link == rowOf(8)->group;
}

// Code 0 in front is what findKeypanelModel relies on for its fallback. If the array were declared
// larger than the list of rows, the spare elements would be zero-filled, and their repeated code 0
// would fail the uniqueness check below.
static_assert(kRows.size() == 285 && kRows[0].code == 0);
static_assert(codesUniqueAndInRange());
static_assert(everyRowMainOrExpansion());
static_assert(widthBitsMatchNames());
static_assert(linksNameGroups());
static_assert(namesFollowCodes());
static_assert(specialLinks());

} // namespace

// Copies the checked rows unchanged, order included, so what the assertions prove about kRows
// holds for this table as well.
const std::array<KeypanelModelInfo, keypanelModelCount> KeypanelModelTable = kRows;

// Searches the rows one after another; as codes are unique, the first match is the only one. The
// reference points into the constant table and stays valid for the whole run.
const KeypanelModelInfo& findKeypanelModel(std::uint16_t code) {
    for (const auto& row : KeypanelModelTable) {
        if (row.code == code) return row;
    }
    // An unlisted code such as 51 gets the Unknown row with 16 keys from index 0. A caller that
    // must tell the two apart can compare the returned row's code with the one it asked for.
    return KeypanelModelTable.front();
}

} // namespace ArdoVizedo
