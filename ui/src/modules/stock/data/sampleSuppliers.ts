import type { Supplier } from "./types";

export const sampleSuppliers: readonly Supplier[] = [
  { id: "s1", name: "Métaux du Hodna", code: "SUP-001" },
  { id: "s2", name: "Alu Tassili", code: "SUP-002" },
  { id: "s3", name: "Cuivrerie de la Soummam", code: "SUP-003" },
  { id: "s4", name: "Lubrifiants Oasis", code: "SUP-004" },
  { id: "s5", name: "Protection Atlas", code: "SUP-005" },
  { id: "s6", name: "Emballages Djurdjura", code: "SUP-006" },
  { id: "s7", name: "Quincaillerie El Bahia", code: "SUP-007" },
  { id: "s8", name: "Fournitures Ziban", code: "SUP-008" },
];
