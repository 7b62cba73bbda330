// Book amounts are summed in centimes and shown in dinars.
import { numberToCents } from "../../../../kit/money";
import { COLOURS } from "../../../../kit/tokens";

export const toCents = (value: number | null | undefined): number => (typeof value === "number" ? numberToCents(value) : 0);

export type BalanceSide = "D" | "C" | "0";

export const sideOf = (cents: number): BalanceSide => (cents > 0 ? "D" : cents < 0 ? "C" : "0");

export const SIDE_COLOR: Record<BalanceSide, string> = { D: COLOURS.success, C: COLOURS.danger, "0": COLOURS.faint };
