// What the upload page sends for the chosen file and its description.
import type { CustomField, DmsUploadInput } from "../../state/types";
import type { DescribeForm } from "../fields/DescribeFields";
import { clientToSend, customValuesByKey, describedValues } from "../fields/fieldsRules";
import type { DescribeFieldsState } from "../fields/useDescribeFields";
import type { EngineResult } from "./enginePage";

export interface UploadDescription {
  form: DescribeForm;
  chosenPlaces: DescribeFieldsState["chosenPlaces"];
  customValues: Record<string, string>;
}

export function uploadInput(file: File, result: EngineResult, { form, chosenPlaces, customValues }: UploadDescription, customFields: readonly CustomField[], knownClientIds: readonly string[]): DmsUploadInput {
  return {
    file,
    title: form.title,
    type: form.type,
    client: clientToSend(form.client, knownClientIds),
    tags: form.tags,
    ...describedValues(customValuesByKey(customFields, customValues)),
    date: form.date,
    archivePlaces: chosenPlaces,
    thumb_b64: result.preview || undefined,
    previewFull: result.previewFull || undefined,
  };
}
