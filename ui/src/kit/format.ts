// The screens' amount text: en-US grouping with two decimals.
const EN_US_AMOUNT = new Intl.NumberFormat("en-US", { minimumFractionDigits: 2, maximumFractionDigits: 2 });

/** An amount with en-US grouping and two decimals; empty for an empty value. */
export function fmt(value: number | string | null | undefined): string {
  if (value === "" || value === null || value === undefined) return "";
  return EN_US_AMOUNT.format(Number(value));
}
