// The describing form's state for the scan wizard and the upload page: the fields, the chosen
// storage places and custom values, and the correspondent, which follows the list shown until
// the user picks one.
import { useMemo, useState, type Dispatch, type SetStateAction } from "react";
import type { ArchivePlace, DmsClient } from "../../state/types";
import type { DescribeFieldsProps, DescribeForm } from "./DescribeFields";

type BoundProps = Pick<DescribeFieldsProps, "form" | "onForm" | "chosenPlaces" | "onChosenPlaces" | "customValues" | "onCustomValues">;

/** Everything the form holds, as a draft kept over an expired session takes it back. */
export interface DescribeDraft {
  form: DescribeForm;
  clientPicked: boolean;
  chosenPlaces: ArchivePlace[];
  customValues: Record<string, string>;
}

export interface DescribeFieldsState {
  /** The form as shown, with the correspondent in force. */
  form: DescribeForm;
  /** Changes the fields as typed (the correspondent included). */
  setForm: Dispatch<SetStateAction<DescribeForm>>;
  chosenPlaces: ArchivePlace[];
  customValues: Record<string, string>;
  /** What `DescribeFields` takes of this state. */
  bound: BoundProps;
  /** Back to the form's first state, once what it described is stored. */
  reset: () => void;
  /** What the form holds, to be kept as a draft. */
  draft: DescribeDraft;
}

export function useDescribeFields(initial: () => DescribeForm, clients: readonly DmsClient[], restored?: DescribeDraft): DescribeFieldsState {
  const [form, setForm] = useState<DescribeForm>(() => restored?.form ?? initial());
  const [clientPicked, setClientPicked] = useState(restored?.clientPicked ?? false);
  const [chosenPlaces, setChosenPlaces] = useState<ArchivePlace[]>(restored?.chosenPlaces ?? []);
  const [customValues, setCustomValues] = useState<Record<string, string>>(restored?.customValues ?? {});
  const draft = useMemo(() => ({ form, clientPicked, chosenPlaces, customValues }), [form, clientPicked, chosenPlaces, customValues]);
  const client = clientPicked ? form.client : (clients[0]?.id ?? "");
  const shown = { ...form, client };
  const onForm = (next: DescribeForm) => {
    if (next.client !== client) setClientPicked(true);
    setForm(next);
  };
  const reset = () => {
    setForm(initial());
    setClientPicked(false);
    setChosenPlaces([]);
    setCustomValues({});
  };
  return {
    reset,
    draft,
    form: shown,
    setForm,
    chosenPlaces,
    customValues,
    bound: { form: shown, onForm, chosenPlaces, onChosenPlaces: setChosenPlaces, customValues, onCustomValues: setCustomValues },
  };
}
