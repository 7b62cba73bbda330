import { useEffect, useRef, useState, type KeyboardEvent } from "react";
import { leavePicker, matchingItems, moveHighlight, type Pickable } from "../rules/pickerRules";

const LEAVE_DELAY_MS = 150;

interface Options<T> {
  items: readonly T[];
  onTake: (item: T) => void;
  onClear: () => void;
  /** Called once the field is left, whatever the outcome. */
  onDone?: () => void;
}

/**
 * The search field shared by the supplier and article pickers: typing filters, arrows move a
 * highlight held within the list, Enter or a click takes, Escape empties; leaving applies the
 * leave rule after a short delay so a click in the drop-down lands first.
 */
export function usePickerField<T extends Pickable>({ items, onTake, onClear, onDone }: Options<T>) {
  const [text, setText] = useState("");
  const [touched, setTouched] = useState(false);
  const [open, setOpen] = useState(false);
  const [highlight, setHighlight] = useState(0);
  const timer = useRef<number | undefined>(undefined);
  useEffect(() => () => window.clearTimeout(timer.current), []);

  const matches = matchingItems(items, text);

  function reset() {
    setText("");
    setTouched(false);
    setOpen(false);
    setHighlight(0);
  }

  function take(item: T) {
    window.clearTimeout(timer.current);
    onTake(item);
    reset();
    onDone?.();
  }

  return {
    text,
    open,
    highlight,
    matches,
    take,
    inputProps: {
      value: text,
      onFocus: () => setOpen(true),
      onChange: (event: { target: { value: string } }) => {
        setText(event.target.value);
        setTouched(true);
        setOpen(true);
        setHighlight(0);
      },
      onKeyDown: (event: KeyboardEvent<HTMLInputElement>) => {
        if (event.key === "ArrowDown" || event.key === "ArrowUp") {
          event.preventDefault();
          setOpen(true);
          setHighlight((current) => moveHighlight(current, event.key === "ArrowDown" ? 1 : -1, matches.length));
        } else if (event.key === "Enter") {
          event.preventDefault();
          const item = matches[highlight];
          if (open && item) take(item);
        } else if (event.key === "Escape") {
          // Escape cancels the search: leaving afterwards keeps the previous choice.
          setText("");
          setTouched(false);
          setOpen(false);
        }
      },
      onBlur: () => {
        const [leftText, leftTouched] = [text, touched];
        timer.current = window.setTimeout(() => {
          const outcome = leavePicker(items, leftText, leftTouched);
          if (outcome.kind === "take") onTake(outcome.item);
          else if (outcome.kind === "clear") onClear();
          reset();
          onDone?.();
        }, LEAVE_DELAY_MS);
      },
    },
    close: () => setOpen(false),
  };
}
