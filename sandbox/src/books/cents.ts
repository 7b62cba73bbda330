// Amounts are summed in integer centimes and answered as numbers of dinars.
export const cents = (amount: number): number => Math.round(amount * 100);
export const dinars = (centimes: number): number => centimes / 100;
