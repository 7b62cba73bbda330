import type { InputHTMLAttributes } from "react";
import { acceptsStockAmount } from "../rules/numberReaders";

type Props = Omit<InputHTMLAttributes<HTMLInputElement>, "value" | "onChange"> & {
  value: string;
  onChange: (text: string) => void;
};

/** A number field of the receipt and sale forms: a keystroke other than a digit, "." or "," changes nothing. */
export function AmountInput({ value, onChange, className, ...rest }: Props) {
  return (
    <input
      {...rest}
      className={`stk-input stk-mono ${className ?? ""}`}
      inputMode="decimal"
      value={value}
      onChange={(event) => {
        if (acceptsStockAmount(event.target.value)) onChange(event.target.value);
      }}
    />
  );
}
