// The scan screens' wrapper of the recogniser: bare Base64 is taken as a JPEG.
import { recognizeText } from "./recognizeText";

export async function runOcr(image: string): Promise<{ text: string; confidence: number; blocks: [] }> {
  const dataUrl = image.startsWith("data:") ? image : `data:image/jpeg;base64,${image}`;
  const { text, confidence } = await recognizeText(dataUrl);
  return { text, confidence, blocks: [] };
}
